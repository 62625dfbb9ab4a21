/*
 * Runs the daily gift calendar: it decides when a gift is due, shows the panel and pays the gift
 * out. Reset loads the day and the due time from the prefs, RefreshText compares that time with
 * the clock, and Show draws the calendar and picks a skin. ClaimReward pays, sets the next due
 * time and moves to the next day. Start and each return from pause go through the check, so a gift
 * that was closed unclaimed comes up again.
 */
#include "game/progress/DailyGiftScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/DailyClock.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/NextMidnight.h"
#include "game/progress/SavedKeys.h"
#include "game/progress/SkinsSettingsScript.h"
#include "game/progress/Timestamp.h"

#include <array>
#include <chrono>
#include <span>
#include <string_view>

namespace game {

namespace {

constexpr int kDayText = 116;
constexpr int kTodayText = 117;
constexpr const char* kOpenState = "popUpPanelUpgrade";
// The calendar's gifts other than skin cards.
constexpr int kDayOneGold = 100;
constexpr int kDayFourGold = 1000;
constexpr int kDayFiveGems = 20;
constexpr int kDaySevenBoosts = 3;
// A skin gift fills the skin's gauge: ready to buy.
constexpr int kSkinCards = 10;

// The days of the calendar that give skin cards, and the skins each draws from.
constexpr std::array<std::string_view, 5> kSkinsNormal{"Render_Bonnet", "Render_Hermit_Crab_Helmet",
                                                       "Render_Indiana_Jones",
                                                       "Render_Jack_Sparrow", "Render_One_Piece"};
// The names double as sprite names and as keys for SkinsSettingsScript::FromName, so a name it
// does not know would give no cards when claimed.
constexpr std::array<std::string_view, 9> kSkinsRare{
    "Render_Beer_Helmet", "Render_Conquistadore",   "Render_Eyes",
    "Render_Indian",      "Render_Lil_Pookle",      "Render_Pirate",
    "Render_Skull",       "Render_Tropical_Forest", "Render_Zombi"};
constexpr std::array<std::string_view, 6> kSkinsEpic{"Render_Crown",         "Render_Helmet",
                                                     "Render_Hermes_Helmet", "Render_Inca",
                                                     "Render_Indigene",      "Render_Unicorn"};
// Counted from 0 like lastDay, so 1 is the calendar's second day.
constexpr int kNormalSkinDay = 1;
constexpr int kRareSkinDay = 2;
constexpr int kEpicSkinDay = 5;

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    // An index outside the list gives null, which callers skip, so a scene may fill in fewer
    // entries than there are days.
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get()
                                                          : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void DailyGiftScript::Awake() {
    Reset();
}

void DailyGiftScript::Start() {
    // The panel manager is given this object's pointer, so OnDestroy has to take it out again.
    PanelManagerScript::Add(this, &DailyGiftScript::Close, &DailyGiftScript::IsOpen);
    RefreshText();
}

void DailyGiftScript::OnDestroy() {
    PanelManagerScript::Remove(this, &DailyGiftScript::Close);
}

void DailyGiftScript::Reset() {
    // Despite its name, this is the day waiting to be claimed, counted from 0: after the first
    // claim it holds 1.
    lastDay = engine::PlayerPrefs::GetInt(SavedKeys::kLastDayGift.name,
                                          SavedKeys::kLastDayGift.defaultValue);
    if (mainGO) {
        animator_ = mainGO->GetComponent<engine::Animator>();
    }
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
    if (engine::GameObject* store = engine::GameObject::Find("SkinsSettings")) {
        skins_ = store->GetComponent<SkinsSettingsScript>();
    }
    const engine::Instant now = DailyClock::Now();
    // On the very first run there is no due time yet: the flag is set and the first gift falls due
    // kFirstGiftMinutes from now. Later runs read the stored time and leave here.
    if (engine::PlayerPrefs::GetInt(SavedKeys::kFirstDailyGift.name,
                                    SavedKeys::kFirstDailyGift.defaultValue) == 1) {
        timeReward_ = Timestamp::ReadTimestamp(SavedKeys::kTimeReward, now);
        return;
    }
    engine::PlayerPrefs::SetInt(SavedKeys::kFirstDailyGift.name, 1);
    engine::PlayerPrefs::DeleteKey(SavedKeys::kTimeReward);
    timeReward_ = now + std::chrono::minutes(kFirstGiftMinutes);
    Timestamp::WriteTimestamp(SavedKeys::kTimeReward, timeReward_);
}

void DailyGiftScript::RefreshText() {
    // Positive while the gift is still to come. A gift that fell due five seconds ago gives -5 s,
    // which passes both tests and opens the panel with the streak kept.
    const auto left = timeReward_ - DailyClock::Now();
    if (left > std::chrono::seconds(0)) {
        return;
    }
    if (left < -std::chrono::seconds(kLateSeconds)) {
        // Ready for more than a day and never claimed: the streak is lost.
        lastDay = 0;
        engine::PlayerPrefs::SetInt(SavedKeys::kLastDayGift.name, 0);
        engine::PlayerPrefs::DeleteKey(SavedKeys::kTimeReward);
        timeReward_ = DailyClock::Now();
    }
    Show();
}

void DailyGiftScript::Show() {
    // Shown first: an animator wakes with its object, and only then knows its states.
    SetActive(mainGO.get(), true);
    if (animator_) {
        animator_->Play(kOpenState, -1, 0.0f);
    }
    // With lastDay at 3, the marks show on entries 0 to 2, and entry 3 then gets the today label
    // and the highlight. The loop first resets each label and highlight, so nothing is left from
    // an earlier showing.
    for (int day = 0; day < kDays; ++day) {
        if (engine::Text* label = At(dayText, day)) {
            label->text = LanguageScript::get_string(kDayText) + " " + std::to_string(day + 1);
        }
        if (engine::Image* highlight = At(backgroundImage, day)) {
            highlight->SetEnabled(false);
        }
        // The days already claimed in this round of the calendar keep their mark.
        SetActive(At(gifts, day), day < lastDay);
    }
    if (engine::Text* label = At(dayText, lastDay)) {
        label->text = LanguageScript::get_string(kTodayText);
    }
    if (engine::Image* highlight = At(backgroundImage, lastDay)) {
        highlight->SetEnabled(true);
    }
    DrawSkin();
}

void DailyGiftScript::DrawSkin() {
    // Picks the skin as the panel opens rather than at the claim, so that the picture shown and
    // the cards given are the same skin. On days without a skin gift it returns before touching
    // skinsRef.
    std::span<const std::string_view> skins;
    int icon = 0;
    switch (lastDay) {
        case kNormalSkinDay:
            skins = kSkinsNormal;
            icon = 0;
            break;
        case kRareSkinDay:
            skins = kSkinsRare;
            icon = 1;
            break;
        case kEpicSkinDay:
            skins = kSkinsEpic;
            icon = 2;
            break;
        default:
            return;
    }
    // The list size is passed as the upper bound, so this relies on Range leaving that bound out.
    skinsRef = std::string(
        skins[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skins.size())))]);
    // Each rarity has two images, three entries apart: a rare skin goes to entries 1 and 4. White
    // leaves the sprite untinted.
    for (int entry : {icon, icon + 3}) {
        if (engine::Image* image = At(iconSkins, entry)) {
            image->SetSprite(skinsRef);
            image->color = glm::vec4(1.0f);
        }
    }
}

void DailyGiftScript::ClaimReward() {
    // One claim per opening, however fast the button is pressed.
    if (!IsOpen()) {
        return;
    }
    engine::PlayerPrefs::DeleteKey(SavedKeys::kTimeReward);
    // The next gift falls due at midnight, not a fixed time after the claim, so claiming late in
    // the day does not push the calendar back.
    timeReward_ = NextMidnight::Now();
    Timestamp::WriteTimestamp(SavedKeys::kTimeReward, timeReward_);
    SetActive(At(gifts, lastDay), true);
    if (settings_) {
        switch (lastDay) {
            case 0:
                settings_->MyGold(settings_->MyGold() + kDayOneGold);
                break;
            case 3:
                settings_->MyGold(settings_->MyGold() + kDayFourGold);
                break;
            case 4:
                settings_->MyDiamond(settings_->MyDiamond() + kDayFiveGems);
                break;
            case 6:
                settings_->MyShield(settings_->MyShield() + kDaySevenBoosts);
                settings_->MySleep(settings_->MySleep() + kDaySevenBoosts);
                settings_->MySpeed(settings_->MySpeed() + kDaySevenBoosts);
                break;
            default:
                // The skin days, 1, 2 and 5, land here and give the skin that DrawSkin left in
                // skinsRef. Nothing is given if the name is unknown or the store was not found.
                if (const auto skin = SkinsSettingsScript::FromName(skinsRef); skin && skins_) {
                    skins_->LootCard(*skin, kSkinCards);
                }
                break;
        }
    }
    // Moved on only after the mark and the payout, which both read lastDay as the day being
    // claimed. It goes from 2 to 3, and from the last day back to 0.
    lastDay = lastDay + 1 < kDays ? lastDay + 1 : 0;
    engine::PlayerPrefs::SetInt(SavedKeys::kLastDayGift.name, lastDay);
    // Hiding the panel makes IsOpen false, which is what turns away a second press.
    SetActive(mainGO.get(), false);
}

void DailyGiftScript::Close() {
    // Neither the due time nor the day changes, so the gift stays claimable.
    SetActive(mainGO.get(), false);
}

bool DailyGiftScript::IsOpen() const {
    return mainGO && mainGO->activeSelf();
}

void DailyGiftScript::OnApplicationPause(bool paused) {
    if (paused) {
        // Written on the way out because Reset reads the due time back from the prefs on return; a
        // time held only in memory, as after a lost streak, would not survive.
        Timestamp::WriteTimestamp(SavedKeys::kTimeReward, timeReward_);
        return;
    }
    Reset();
    RefreshText();
}

void DailyGiftScript::OnApplicationQuit() {
    Timestamp::WriteTimestamp(SavedKeys::kTimeReward, timeReward_);
}

}  // namespace game
