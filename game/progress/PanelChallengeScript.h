#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;

// The menu's daily challenge: the level of the day, the weekday's reward for the wood, iron and
// gold tiers (each paid once a day, a better medal paying the tiers below it too), and the
// launch of the run.
class PanelChallengeScript : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> raking_name;
    engine::Ref<engine::Text> ranking_time;
    // Per tier: its amount and its icon.
    std::vector<engine::Ref<engine::Text>> valueRewards;
    std::vector<engine::Ref<engine::Image>> spriteRewards;
    engine::Ref<engine::GameObject> loading;
    // Progress over the tiers, 0 to 100.
    engine::Ref<engine::Slider> slider;
    // The level's picture, twice.
    std::vector<engine::Ref<engine::Image>> imageLevel;
    // Per tier: the paid mark, the still-to-win mark, the animation of a payment.
    std::vector<engine::Ref<engine::GameObject>> allValid;
    std::vector<engine::Ref<engine::GameObject>> allGoRewards;
    std::vector<engine::Ref<engine::Animator>> allAnim;
    // The daily board's rows.
    std::vector<engine::Ref<engine::Text>> rankingPos;
    std::vector<engine::Ref<engine::Text>> rankingName;
    std::vector<engine::Ref<engine::Text>> rankingScore;
    // Per tier: the gold paid on Mondays, the boosts paid on the other days.
    std::vector<int> goldRewards;
    std::vector<int> boostRewards;
    // The menu's new-challenge badge.
    engine::Ref<engine::GameObject> notifChallenge;
    // The level of the day.
    int currLevel = 1;

    void Awake() override;

    // Rebuilds the panel for today and pays the tiers the latest run earned.
    void Refresh();
    void LaunchChallenge();

    // What a tier pays, by weekday (0 Sunday).
    enum class Reward { Gold, Shield, Sleep, Speed };
    static Reward RewardOfDay(int weekday);
    static std::string_view RewardIcon(Reward reward);
    // The challenge level for a day of the month.
    static int LevelOfDay(int dayOfMonth);
    // The level picture's sprite: "04" stands for every boss level.
    static std::string LevelSprite(int level);

    static constexpr int kTiers = 3;

private:
    void ResetTiers();
    void ShowPaid(int tier);
    void PayTier(int tier);
    // The wallet's part of a tier, paid at once: a menu left during the animation keeps it.
    void Credit(int tier);
    engine::Routine AnimateTier(int tier);

    engine::Ref<GameSettingsScript> settings_;
};

}  // namespace game
