#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AdsManagerScript;
class GameSettingsScript;
class LevelUnlockManagerScript;

// The offer that sells one locked level: 12 gems, twice that for a boss level, or a rewarded
// video. The back key closes it.
class UnlockLevelScript : public engine::Component {
public:
    engine::Ref<engine::Text> textPrice;
    // The panel itself.
    engine::Ref<engine::GameObject> mainGO;
    // The price's colour when the gems do not cover it.
    glm::vec4 redColor{0.9f, 0.22f, 0.27f, 1.0f};
    engine::Ref<LevelUnlockManagerScript> unlockManager;
    // The watch-video button, and what shows while no video is ready.
    engine::Ref<engine::GameObject> unlockGO;
    engine::Ref<engine::GameObject> loadGO;
    // The menu's controller; found under "MenuManager" when not set.
    engine::Ref<engine::GameObject> menuManager;
    // The level offered.
    int level = 0;
    // The price factor: 2 for a boss level.
    float multi = 1.0f;

    void Start() override;
    void OnDestroy() override;

    // Opens the offer for a level.
    void Show(int value);
    void Buy();
    void LaunchVideo();
    void Close();
    // Shows the video button when a video is ready, else the waiting sign.
    void CheckVideo();
    // The video was watched to its end.
    void ForceBuy();

    static constexpr int kPrice = 12;

private:
    int Price() const;
    bool IsBoss() const;
    bool IsOpen() const;

    engine::Ref<GameSettingsScript> settings_;
    engine::Ref<engine::Animator> myAnimator_;
    // May be absent: then no video is ever ready.
    engine::Ref<AdsManagerScript> adsManager_;
};

}  // namespace game
