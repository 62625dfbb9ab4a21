#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AdsManagerScript;
class BoostScript;
class GameSettingsScript;
class LevelDataScript;
class ChallengeReferenceScript;
class MedalReferenceScript;
class MissionsDataScript;
class MissionsLevelScript;
class PanelRezScript;
class PlayerController;

// The level's pause screen: stops the level clock and game time, shows the medal times and the
// missions' progress, and offers resume, restart and the way back to the menu. It opens from
// the pause button, the back key and by itself when the app goes to the background.
class PanelPauseScript : public engine::Component {
public:
    // Scene values.
    engine::Ref<engine::GameObject> mainGO;
    std::vector<engine::Ref<engine::Text>> timeSec;
    std::vector<engine::Ref<engine::Text>> missionsStr;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::GameObject> loadingGO;
    // Hidden in the daily challenge, which earns no stars.
    engine::Ref<engine::GameObject> missionsGO;
    engine::Ref<PanelRezScript> panelRez;
    // The HUD's pause button, put away once the level is finished: it would sit over the
    // results screen and the reward chest.
    engine::Ref<engine::GameObject> pauseButton;

    // Found at creation.
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<MedalReferenceScript> medalReference;
    engine::Ref<MissionsDataScript> missionsData;
    engine::Ref<MissionsLevelScript> missionsLevel;
    engine::Ref<LevelDataScript> levelData;
    engine::Ref<BoostScript> boostScript;
    engine::Ref<GameSettingsScript> settings;
    engine::Ref<PlayerController> playerController;
    engine::Ref<AdsManagerScript> adsManager;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void Show();
    void Close();
    void Replay();
    void GoMenu();

    bool isShown() const;

private:
    void FindPartners();
    void FillTimes();
    void FillMissions();
    bool IsChallengeRun() const;

    engine::Ref<ChallengeReferenceScript> challengeReference_;
};

}  // namespace game
