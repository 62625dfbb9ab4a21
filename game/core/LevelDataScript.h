#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AdsManagerScript;
class BoostScript;
class GameSettingsScript;
class GliderScript;
class GrounderScript;
class MissionsLevelScript;
class NitroScript;
class PanelEndScript;
class PanelRezScript;

// The level state, on the object "LevelData" of each level scene: the level clock, the gold and
// emeralds of the run, the power-up flags and the level's reset notification. Everything that
// happens in the level reports here; it forwards mission events and hands over at the finish.
class LevelDataScript : public engine::Component {
public:
    // This level's number, from 1; set in the level scene.
    int level = 0;
    engine::Ref<engine::Text> mnText;
    engine::Ref<engine::Text> scText;
    bool TimerStart = false;
    engine::Ref<engine::Text> goldText;
    engine::Ref<PanelEndScript> panelEnd;
    bool planeur = false;
    bool grounder = false;
    bool nitro = false;
    engine::Ref<GliderScript> gliderScript;
    engine::Ref<GrounderScript> grounderScript;
    engine::Ref<NitroScript> nitroScript;
    // The level's nitro gold trail, switched on with the nitro.
    engine::Ref<engine::GameObject> NitroReward;
    // The level-end animation (the first component of its object), switched on by a boss death.
    engine::Ref<engine::Component> endAnim;
    engine::Ref<BoostScript> boostScript;
    // Real-time clock readings and durations, in seconds. Kept in double: the real-time clock
    // runs for hours, and a float would lose the hundredths the level time is judged on.
    double startTime = 0.0;
    int valueGold = 0;
    float endTime = 0.0f;
    engine::Ref<MissionsLevelScript> missions;
    // Copy of `level` for every other component; keeps the last level after the scene is left.
    inline static int idlevel = 0;
    int minute = 0;
    int seconde = 0;
    // "00" to "59": the clock's labels are set from here only, so the clock builds no text.
    std::array<std::string, 60> soixante;
    // The level's reset notification: fired on every death and on a restart from pause.
    engine::Event<> myMultiDelegate;
    bool levelFinish = false;
    bool pause = false;
    int newEm = 0;
    engine::Ref<GameSettingsScript> settings;
    engine::Ref<PanelRezScript> panelRez;
    double pauseValue = 0.0;
    double startPause = 0.0;
    // The player character "Tirlo" (its controller comes with the player).
    engine::Ref<engine::GameObject> playerController;
    engine::Ref<AdsManagerScript> adsManager;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The level clock now, in seconds: 0 before the start line, standing still while paused,
    // the finish time once finished.
    double ElapsedTime() const;
    void StartTimer();
    void StopTimer();
    void EndLevel();
    void ResetTimer();
    void Pause(bool value);
    // An interstitial came on screen (true) or went (false): while the clock runs, the time it
    // stood there is kept out of the level time, as a pause is.
    void InterstitialShown(bool showing);
    void PlayerDie();
    void ResetFromPause();
    void lootGold(int value, bool mission);
    void LootEmerald();
    void MonsterDead();
    void MonsterDeadElement();
    void BoxExplode();
    void FindSecretArea();
    void LootCircle();
    void BossDie();
    // The power-up picked up: 0 glider, 1 ground pound, 2 nitro.
    void GetBonus(int bonusItem);
    void RemovePlaneur();
    void RemoveNitro();

private:
    void FormatTimer();
    void ResetPowerUps();
    bool IsChallengeRun() const;
    double Now() const;

    // The clock background, hidden for the A/B test group.
    engine::Ref<engine::GameObject> backgroundChrono_;
    // The real-time reading since which an interstitial holds the clock; negative when none.
    double adSince_ = -1.0;
    std::string goldLabel_;
};

}  // namespace game
