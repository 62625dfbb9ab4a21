#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Instant.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;
class NotificationScript;

// The lives clock of the menu: one life every lifeFrequency seconds of the device's own time
// while lives are below ten, several at once after a long absence, with a countdown to the next.
class LifeSettingsScript : public engine::Component {
public:
    static constexpr int kFullLives = 10;

    engine::Ref<engine::GameObject> goTime;
    engine::Ref<engine::Text> valueTime;
    engine::Ref<NotificationScript> notificationsScript;
    // When the next life is due.
    engine::Instant lifeTime{};
    int lifeFrequency = 900;
    std::string str = ":";
    std::string zero = "0";
    // Seconds already spent toward the next life when the countdown restarts.
    int savSecondLeft = 0;
    bool showTime = false;

    // How many lives `overdue` whole seconds past the due time bring.
    static int LivesDue(long long overdue, int frequency);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void NewTiming();
    void RefreshTimer();
    void RefreshText();

private:
    void ShowCountdown(long long secondsLeft);

    engine::Ref<GameSettingsScript> settings_;
    long long shownSeconds_ = -1;
};

}  // namespace game
