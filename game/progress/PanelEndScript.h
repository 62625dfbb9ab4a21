#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class ChallengeReferenceScript;
class GameSettingsScript;
class GooglePlayGamesScript;
class MedalReferenceScript;
class MissionsDataScript;
class MissionsLevelScript;

// The level results screen, opened by the level state at the finish: it judges the time medal,
// keeps the best time, writes the mission lines and pops the stars of the missions met.
class PanelEndScript : public engine::Component {
public:
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> bestText;
    engine::Ref<engine::GameObject> buttonRetry;
    engine::Ref<engine::GameObject> newRecordText;
    // The clip of a popping star.
    std::string sound;
    // Found under "Missions" when not set.
    engine::Ref<MissionsLevelScript> missions;

    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::GameObject> goldIcon;
    // The leaderboard block's texts.
    engine::Ref<engine::Text> wordBest;
    engine::Ref<engine::Text> valueBest;
    engine::Ref<engine::Text> ranking_name;
    engine::Ref<engine::Text> ranking_time;

    // Per mission slot.
    std::vector<engine::Ref<engine::Animator>> animatorStars;
    std::vector<engine::Ref<engine::ParticleSystem>> explodeStarsParticles;
    std::vector<engine::Ref<engine::Image>> starsSprite;

    engine::Ref<engine::Text> textEmerald;
    engine::Ref<engine::Image> imageEmerald;
    engine::Ref<engine::Image> medal;
    // Found under "MedalReference" when not set: the times live in the boot scene.
    engine::Ref<MedalReferenceScript> medalReference;

    // The three mission lines.
    std::vector<engine::Ref<engine::Text>> missionsStr;

    // The medal of the last finish, 1 wood, 2 iron, 3 gold: the reward chest's card count.
    inline static int medalRef = 1;

    engine::Ref<engine::Image> chestImg;
    engine::Ref<engine::Image> chestShadow;
    // The weekly leaderboard, three rows.
    std::vector<engine::Ref<engine::Text>> rankingPos;
    std::vector<engine::Ref<engine::Text>> rankingName;
    std::vector<engine::Ref<engine::Text>> rankingScore;
    engine::Ref<engine::Text> nbrRewardsText;

    // This finish was the player's first completion of the first level.
    bool tuto = false;

    // The game's page in the app store, opened by Rate.
    std::string storeUrl;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // The hand-over at the finish: the run's time in seconds, the gold and the gems it won.
    void TimeGame(float newTime, int gold, int emerald);
    // "12.50SEC": two decimals in the device's number format, then entry 36, in capitals.
    static std::string FormatTimeToText(float time);
    void Retry();
    void Share();
    void Rate();
    // The medal sound, 1.42 s after the screen opens.
    void MedalSound();

private:
    engine::Routine PopStars();
    void PopStar(size_t slot);
    bool SlotMet(size_t slot) const;
    void WriteMissionLines();
    bool IsChallengeRun() const;

    engine::Ref<MissionsDataScript> missionsData_;
    engine::Ref<GooglePlayGamesScript> googlePlayGames_;
    engine::Ref<engine::GameObject> canvasController_;
    engine::Ref<GameSettingsScript> settings_;
    engine::Ref<ChallengeReferenceScript> challengeReference_;
    engine::Ref<engine::AudioSource> music_;
    engine::Ref<engine::AudioSource> victorySound_;
};

}  // namespace game
