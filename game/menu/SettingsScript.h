#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GooglePlayGamesScript;
class NotificationScript;

// The menu's settings section: battery saving, sound, notifications and the ghost of the best
// run, each a switch white when on and red when off, and the buttons to rate, follow, read the
// privacy policy and share.
class SettingsScript : public engine::Component {
public:
    engine::Ref<engine::Image> toggleFps;
    engine::Ref<engine::Image> toggleSound;
    engine::Ref<engine::Image> toggleNotif;
    engine::Ref<engine::Image> toggleGhost;
    engine::Ref<engine::Text> textBattery;
    engine::Ref<engine::Text> textSounds;
    engine::Ref<engine::Text> textNotif;
    engine::Ref<engine::Text> textGhost;
    engine::Ref<NotificationScript> notificationsScript;
    glm::vec4 redColor{0.95f, 0.25f, 0.25f, 1.0f};

    bool is30fps = false;
    bool isMute = false;
    bool notifications = true;
    bool showGhost = true;

    void Awake() override;

    void ToggleFps();
    void ToggleSounds();
    void ToggleNotif();
    void ToggleGhost();
    void Rate();
    void Facebook();
    void OpenPrivacy();
    void Share();
    void SendEmail() {}
    void ShowAchievements() {}

private:
    void Show(engine::Image* toggle, engine::Text* text, bool on) const;

    engine::Ref<GooglePlayGamesScript> googlePlay_;
};

}  // namespace game
