/*
 * Fills and opens the map's level pop-up, then starts the level it shows. PopUpLevel parses the
 * level text, stores it in currLevel and the scene name in lastLevel, and fills missions, medals
 * and the weekly board; ShowLeaderBoard and LaunchLevel later work from those stored values. The
 * settings, mission, medal and games services are found by object name, and a part whose service
 * is absent is left blank or skipped. Closing is locked for a short time after each opening.
 */
#include "game/menu/LaunchLevelScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GamesService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/CultureNumber.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/LevelNumber.h"
#include "game/menu/LevelScene.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/GooglePlayGamesScript.h"

namespace game {

namespace {

constexpr int kLevelText = 7;
constexpr int kSecText = 36;
constexpr const char* kOpenState = "PopUpLevel";
constexpr const char* kClosedState = "idle_popup_level";
constexpr const char* kAllowClose = "AllowClose";
constexpr const char* kWonStar = "stars";
constexpr const char* kEmptyStar = "stars_empty_iron";
constexpr size_t kNoMedal = 0;
// Who reads the level text, for the log line of a text that is not a level.
constexpr const char* kReader = "level pop-up";

// An index past the end gives null, so a list with fewer entries than there are slots leaves the
// extra slots undrawn.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

void Show(engine::Text* label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

// Null when either the named object or its component is absent, so callers test the result before
// use.
template <typename T>
T* Service(const char* name) {
    engine::GameObject* holder = engine::GameObject::Find(name);
    return holder ? holder->GetComponent<T>() : nullptr;
}

}  // namespace

void LaunchLevelScript::Awake() {
    settings_ = Service<GameSettingsScript>("GameSettings");
    missionData_ = Service<MissionsDataScript>("MissionsData");
    medalReference_ = Service<MedalReferenceScript>("MedalReference");
}

void LaunchLevelScript::Start() {
    if (popUpGO) {
        popUpLevel_ = popUpGO->GetComponent<engine::Animator>();
    }
    googlePlay_ = Service<GooglePlayGamesScript>("GooglePlayGames");
    // The manager is given this object's close and visibility methods, so OnDestroy must take the
    // entry back before the object goes.
    PanelManagerScript::Add(this, &LaunchLevelScript::ClosePopUp, &LaunchLevelScript::IsShowing);
}

void LaunchLevelScript::OnDestroy() {
    PanelManagerScript::Remove(this, &LaunchLevelScript::ClosePopUp);
}

bool LaunchLevelScript::IsShowing() const {
    return popUpLevel_ && popUpLevel_->IsInState(kOpenState);
}

void LaunchLevelScript::PopUpLevel(std::string level) {
    // Text that is not a level returns before anything is changed, so the pop-up keeps what it
    // showed.
    const std::optional<int> number = LevelNumber::FromText(level, kReader);
    if (!number) {
        return;
    }
    currLevel = level;
    Show(levelName.get(), LanguageScript::ToUpper(LanguageScript::get_string(kLevelText) + " " +
                                                  std::to_string(*number)));
    // Level 12 gives "level_12", the scene name that LaunchLevel checks and loads.
    lastLevel = "level_" + std::to_string(*number);
    if (popUpLevel_) {
        popUpLevel_->Play(kOpenState, -1, 0.0f);
    }
    ShowMissions(*number);
    ShowMedals(*number);

    // The weekly board is the games service's to fill; until it answers, nobody is named.
    Show(boardScore_name.get(), "");
    if (googlePlay_) {
        googlePlay_->ShowMiniBoard(*number, engine::GamesTimeSpan::Weekly, rankingPos, rankingName,
                                   rankingScore);
        googlePlay_->DefineText(boardScore_name, boardScore_time);
        googlePlay_->ShowPlayerRank(*number, engine::GamesTimeSpan::Weekly);
    }

    // Each opening restarts the 0.42 second lock. Without the cancel, reopening 0.3 seconds after
    // the first opening would let the older call unlock it after only 0.12 seconds.
    allowClose = false;
    CancelInvoke(kAllowClose);
    Invoke(kAllowClose, kCloseDelay);
}

// Draws one row per mission slot. The star comes from the saved preferences alone, so it is right
// even when the mission data has no entry and the texts are blanked.
void LaunchLevelScript::ShowMissions(int level) {
    for (int slot = 0; slot < SavedKeys::kMissionSlots; ++slot) {
        const size_t i = static_cast<size_t>(slot);
        const bool won = engine::PlayerPrefs::GetInt(SavedKeys::MissionSlot(level, slot),
                                                     SavedKeys::kMissionSlotDefault) == 1;
        if (engine::Image* star = At(Allstars, i)) {
            star->SetSprite(won ? kWonStar : kEmptyStar);
        }
        const auto mission =
            missionData_ ? missionData_->GetBackMission(slot, level) : std::nullopt;
        if (!mission) {
            Show(At(missions, i), "");
            Show(At(missionsValue, i), "");
            continue;
        }
        // The mission's first number picks its wording in textMissions and the second is its goal;
        // a kind beyond the list shows no wording.
        const auto kind = static_cast<size_t>((*mission)[0]);
        const int goal = (*mission)[1];
        const auto& texts = missionData_->textMissions;
        Show(At(missions, i), kind < texts.size() ? LanguageScript::ToUpper(texts[kind]) : "");
        // No partial progress here: a mission is either met or not started.
        const std::string target = std::to_string(goal);
        // A goal of 20 reads "0/20" until the mission is won and "20/20" afterwards; a goal of 0
        // shows no counter.
        Show(At(missionsValue, i), goal == 0 ? "" : (won ? target : "0") + "/" + target);
    }
}

void LaunchLevelScript::ShowMedals(int level) {
    // Times in the device's own digits, as the results screen writes them.
    const std::string& culture = LanguageScript::Culture();
    // Null times leave every limit blank, and a list shorter than the labels blanks the rest, so
    // no limit from the level shown before stays behind.
    const std::vector<int>* times = medalReference_ ? medalReference_->GetTimer(level) : nullptr;
    for (size_t i = 0; i < valueMedal.size(); ++i) {
        std::string limit;
        if (times && i < times->size()) {
            limit = CultureNumber::Fixed((*times)[i], 0, culture) +
                    LanguageScript::GetLowerString(kSecText);
        }
        Show(At(valueMedal, i), limit);
    }

    const float record =
        engine::PlayerPrefs::GetFloat(SavedKeys::BestRecord(level), SavedKeys::kBestRecordDefault);
    // The medals are separate objects, so all are hidden first; the one lit for the previous level
    // would otherwise stay beside the new one.
    for (const auto& medal : AllMedals) {
        if (medal) {
            medal->SetActive(false);
        }
    }
    size_t shown = kNoMedal;
    // The default doubles as the mark of a level without a record, so the exact float comparison
    // is intended: an unsaved key returns that same constant. The result then stays at 0, no
    // medal.
    if (record == SavedKeys::kBestRecordDefault) {
        Show(recordTime.get(), "");
    } else {
        // Every finish earns at least wood, however slow: a record never shows "no medal".
        shown = static_cast<size_t>(times ? MedalReferenceScript::Judge(record, *times)
                                          : MedalReferenceScript::kWood);
        Show(recordTime.get(), CultureNumber::Fixed(record, 2, culture) + "s");
    }
    // The result is used directly as an index, so AllMedals must keep the order none, wood, iron,
    // gold.
    if (engine::GameObject* medal = At(AllMedals, shown)) {
        medal->SetActive(true);
    }
}

// The delayed call reaches this method through the name in kAllowClose, so the two must stay in
// step.
void LaunchLevelScript::AllowClose() {
    allowClose = true;
}

void LaunchLevelScript::ClosePopUp() {
    if (!allowClose) {
        return;
    }
    // Clearing the flag makes a second close do nothing until the next opening has waited out its
    // lock.
    allowClose = false;
    if (popUpLevel_) {
        popUpLevel_->Play(kClosedState, -1, 0.0f);
    }
}

void LaunchLevelScript::ShowLeaderBoard() {
    // Works from the last level opened, and does nothing if its text does not parse or the games
    // service was not found.
    const std::optional<int> number = LevelNumber::FromText(currLevel, kReader);
    if (number && googlePlay_) {
        googlePlay_->ShowLevelLeaderBoard(*number);
    }
}

void LaunchLevelScript::LaunchLevel() {
    const std::optional<int> number = LevelNumber::FromText(currLevel, kReader);
    if (!number) {
        return;
    }
    // A level the build lacks changes nothing: the pop-up stays and the menu with it.
    if (!LevelScene::IsPlayable(lastLevel)) {
        return;
    }
    // The number is recorded before the scene load begins. Without the settings object only the
    // saved preference carries it.
    if (settings_) {
        settings_->challenge = false;
        settings_->lastLevel = *number;
    }
    engine::PlayerPrefs::SetInt(SavedKeys::kLastLevelLaunch.name, *number);
    if (loading) {
        loading->SetActive(true);
    }
    LevelScene::Load(lastLevel);
}

}  // namespace game
