/*
 * Drives the menu's daily challenge panel from values kept in PlayerPrefs. Refresh first closes
 * the previous day when the new-day key is set, crediting tiers won but unpaid and clearing the
 * keys; it then draws today's reward and level, and last pays the tiers the latest run reached. A
 * tier is due when the saved last medal is at least its number and its own paid key is not 1.
 * LaunchChallenge loads currLevel, so Refresh has to run first for that to be the level of today.
 */
#include "game/progress/PanelChallengeScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GamesService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/LevelScene.h"
#include "game/progress/DailyClock.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/GooglePlayGamesScript.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace game {

namespace {

constexpr int kLevelText = 7;
constexpr double kPaymentDelay = 1.0;
// The slider's value once each tier is paid.
constexpr std::array<float, 3> kTierProgress{11.7f, 48.8f, 100.0f};
// Indexed by tier, 0 wood to 2 gold: the same numbers the last medal is saved with and the panel's
// per-tier lists are read by.
constexpr std::array<const SavedKey<int>*, 3> kTierKeys{
    &SavedKeys::kRewardWood, &SavedKeys::kRewardIron, &SavedKeys::kRewardGold};
constexpr std::array<const char*, 3> kTierEvents{"challenge_wood", "challenge_iron",
                                                 "challenge_gold"};
// The level of the day, from the 1st of the month on; the table starts again on the 13th and
// the 25th.
constexpr std::array<int, 12> kLevelOfDay{1, 5, 9, 4, 2, 6, 10, 8, 3, 7, 11, 12};

// Null for an index outside the list as well as for an unset reference, so a scene with fewer
// widgets than tiers just skips the missing ones.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get()
                                                          : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// A tier past the end of the configured list is worth 0: it is still marked as paid, but adds
// nothing to the wallet.
int Amount(const std::vector<int>& amounts, int tier) {
    return static_cast<size_t>(tier) < amounts.size() ? amounts[static_cast<size_t>(tier)] : 0;
}

bool Paid(int tier) {
    const SavedKey<int>& key = *kTierKeys[static_cast<size_t>(tier)];
    return engine::PlayerPrefs::GetInt(key.name, key.defaultValue) == 1;
}

}  // namespace

void PanelChallengeScript::Awake() {
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
}

// Tuesday and Friday give the shield, Wednesday and Saturday sleep. Thursday and Sunday have no
// case of their own and reach the default, as would a number outside the week.
PanelChallengeScript::Reward PanelChallengeScript::RewardOfDay(int weekday) {
    switch (weekday) {
        case DailyClock::kMonday:
            return Reward::Gold;
        case 2:
        case 5:
            return Reward::Shield;
        case 3:
        case 6:
            return Reward::Sleep;
        default:
            return Reward::Speed;
    }
}

std::string_view PanelChallengeScript::RewardIcon(Reward reward) {
    switch (reward) {
        case Reward::Gold:
            return "coin";
        case Reward::Shield:
            return "shield";
        case Reward::Sleep:
            return "sleep";
        case Reward::Speed:
            break;
    }
    // Speed leaves the switch by its break and ends here, so each path returns a name.
    return "speed";
}

// Day 13 gives index 12 % 12 = 0, level 1 again; day 31 gives 30 % 12 = 6, level 10. A day below 1
// takes the first entry, since day - 1 would turn into a huge size_t and pick an arbitrary one.
int PanelChallengeScript::LevelOfDay(int dayOfMonth) {
    if (dayOfMonth < 1) {
        return kLevelOfDay[0];
    }
    return kLevelOfDay[static_cast<size_t>(dayOfMonth - 1) % kLevelOfDay.size()];
}

// Level 5 gives "05" and level 10 gives "10", while level 12 shares "04".
std::string PanelChallengeScript::LevelSprite(int level) {
    if (level == 4 || level == 8 || level == 12) {
        return "04";
    }
    return fmt::format("{:02d}", level);
}

// Can run again on the same day: Credit sets each tier's paid key, so a second call redraws the
// marks without paying twice.
void PanelChallengeScript::Refresh() {
    SetActive(notifChallenge.get(), false);
    engine::PlayerPrefs::SetInt(SavedKeys::kNotifChallenge.name, 0);
    if (slider) {
        slider->SetValue(0.0f);
    }

    if (engine::PlayerPrefs::GetInt(SavedKeys::kNewDayChallenge.name,
                                    SavedKeys::kNewDayChallenge.defaultValue) == 1) {
        // A run of yesterday whose tiers were never paid (the menu opened only after midnight)
        // is paid before the new day forgets it.
        const int last = engine::PlayerPrefs::GetInt(SavedKeys::kLastChallenge.name,
                                                     SavedKeys::kLastChallenge.defaultValue);
        for (int tier = 0; tier < kTiers; ++tier) {
            if (last >= tier && !Paid(tier)) {
                // Credit alone, not PayTier: marks or an animation for the old day would be wiped
                // by ResetTiers further down.
                Credit(tier);
            }
        }
        engine::PlayerPrefs::SetInt(SavedKeys::kNewDayChallenge.name, 0);
        for (const SavedKey<int>* key : kTierKeys) {
            engine::PlayerPrefs::SetInt(key->name, 0);
        }
        // With -1 the test last >= tier fails even for tier 0, so nothing is due until a new run
        // stores its medal. This comes after the loop above, which still needs the old value.
        engine::PlayerPrefs::SetInt(SavedKeys::kLastChallenge.name, -1);
    }

    const engine::LocalDateTime today = DailyClock::LocalNow();
    const Reward reward = RewardOfDay(DailyClock::Weekday(today));
    // The three boosts share one list of amounts; gold has its own.
    const std::vector<int>& amounts = reward == Reward::Gold ? goldRewards : boostRewards;
    for (int tier = 0; tier < kTiers; ++tier) {
        if (engine::Image* icon = At(spriteRewards, tier)) {
            icon->SetSprite(std::string(RewardIcon(reward)));
        }
        if (engine::Text* value = At(valueRewards, tier)) {
            value->text = fmt::format("x{}", Amount(amounts, tier));
        }
    }

    currLevel = LevelOfDay(today.day);
    for (const auto& image : imageLevel) {
        if (image) {
            image->SetSprite(LevelSprite(currLevel));
        }
    }
    if (levelText) {
        levelText->text = LanguageScript::get_string(kLevelText) + " " + std::to_string(currLevel);
    }

    // Three passes in this order: clear the marks, show the tiers paid earlier, then pay those now
    // due. Tiers go upwards in each pass because ShowPaid moves the slider every time. With wood
    // already paid and a gold run just finished, it goes 11.7, 48.8, 100 and rests at 100.
    ResetTiers();
    for (int tier = 0; tier < kTiers; ++tier) {
        if (Paid(tier)) {
            ShowPaid(tier);
        }
    }
    const int last = engine::PlayerPrefs::GetInt(SavedKeys::kLastChallenge.name,
                                                 SavedKeys::kLastChallenge.defaultValue);
    for (int tier = 0; tier < kTiers; ++tier) {
        if (last >= tier && !Paid(tier)) {
            PayTier(tier);
        }
    }
    ShowBoard();
}

// Reads currLevel for both queries, so Refresh calls it only after setting the level of the day.
void PanelChallengeScript::ShowBoard() {
    engine::GameObject* service = engine::GameObject::Find("GooglePlayGames");
    GooglePlayGamesScript* games =
        service ? service->GetComponent<GooglePlayGamesScript>() : nullptr;
    // Signed out there is no board to show: its rows would stay empty.
    const bool shown = games && GooglePlayGamesScript::IsSignedIn();
    SetActive(board.get(), shown);
    if (!shown) {
        return;
    }
    games->DefineText(raking_name, ranking_time);
    games->ShowMiniBoard(currLevel, engine::GamesTimeSpan::Daily, rankingPos, rankingName,
                         rankingScore);
    games->ShowPlayerRank(currLevel, engine::GamesTimeSpan::Daily);
}

void PanelChallengeScript::ResetTiers() {
    // A panel refreshed again after midnight must not keep yesterday's marks.
    for (int tier = 0; tier < kTiers; ++tier) {
        SetActive(At(allValid, tier), false);
        SetActive(At(allGoRewards, tier), true);
        if (engine::Animator* anim = At(allAnim, tier)) {
            // Stays off until AnimateTier turns it on, so that only a tier paid now plays its
            // payment.
            anim->SetEnabled(false);
        }
    }
}

// Leaves the slider at this tier's value whatever it showed before; callers go from the lowest
// tier up so that the highest one paid wins.
void PanelChallengeScript::ShowPaid(int tier) {
    SetActive(At(allValid, tier), true);
    SetActive(At(allGoRewards, tier), false);
    if (slider) {
        slider->SetValue(kTierProgress[static_cast<size_t>(tier)]);
    }
}

// The caller has already checked that the tier is due. Wallet and key are settled before the
// routine starts, so the delay only affects what is seen.
void PanelChallengeScript::PayTier(int tier) {
    Credit(tier);
    ShowPaid(tier);
    StartRoutine(AnimateTier(tier));
}

// Does not look at the paid key itself: Refresh tests Paid before either way in, and a call
// without that test would pay the tier twice. The amounts are added to what the wallet holds.
void PanelChallengeScript::Credit(int tier) {
    engine::PlayerPrefs::SetInt(kTierKeys[static_cast<size_t>(tier)]->name, 1);
    if (settings_) {
        switch (RewardOfDay(DailyClock::Weekday(DailyClock::LocalNow()))) {
            case Reward::Gold:
                settings_->MyGold(settings_->MyGold() + Amount(goldRewards, tier));
                break;
            case Reward::Shield:
                settings_->MyShield(settings_->MyShield() + Amount(boostRewards, tier));
                break;
            case Reward::Sleep:
                settings_->MySleep(settings_->MySleep() + Amount(boostRewards, tier));
                break;
            case Reward::Speed:
                settings_->MySpeed(settings_->MySpeed() + Amount(boostRewards, tier));
                break;
        }
    }
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent(kTierEvents[static_cast<size_t>(tier)], "boost",
                                             "shield");
    }
}

// The animator is looked up after the wait, when it is needed; a tier without one ends here
// quietly.
engine::Routine PanelChallengeScript::AnimateTier(int tier) {
    co_await engine::Wait(kPaymentDelay);
    if (engine::Animator* anim = At(allAnim, tier)) {
        anim->SetEnabled(true);
    }
}

void PanelChallengeScript::LaunchChallenge() {
    const std::string scene = "level_" + std::to_string(currLevel);
    // A level the build lacks changes nothing: the panel stays and the menu with it.
    if (!LevelScene::IsPlayable(scene)) {
        return;
    }
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent("challenge_launch", "boost", "shield");
    }
    // Set before the scene loads, because the results screen reads this flag at the finish: it
    // picks the challenge times and saves the medal that Refresh later pays.
    if (settings_) {
        settings_->challenge = true;
        settings_->lastLevel = currLevel;
    }
    SetActive(loading.get(), true);
    LevelScene::Load(scene);
}

}  // namespace game
