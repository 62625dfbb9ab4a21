/*
 * Runs the level results along two paths. Enabling the panel settles the missions, writes their
 * lines, starts the star routine and swaps the music for the victory sound; TimeGame, called from
 * outside, judges the medal, keeps the best time and submits the score. Both use the references
 * gathered in Awake, which are tested before use so that a missing object drops only its own part.
 * The challenge flag in the settings decides which times are raced, whether the medal is saved for
 * the daily panel and whether a best time is stored.
 */
#include "game/progress/PanelEndScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GamesService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/i18n/CultureNumber.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/menu/SoundsScript.h"
#include "game/progress/ChallengeReferenceScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/GooglePlayGamesScript.h"

#include <fmt/format.h>

#include <array>

namespace game {

namespace {

constexpr int kSecText = 36;
constexpr double kFirstStarDelay = 1.0;
constexpr double kNextStarDelay = 0.3;
// Counted from OnEnable, like the stars: it falls between the second star's turn at 1.3 and the
// third's at 1.6.
constexpr double kMedalSoundDelay = 1.42;
// The medal sound among the sound manager's effects.
constexpr int kMedalSoundIndex = 11;
constexpr float kStarVolume = 0.5f;
constexpr std::string_view kEarnedStar = "stars";
// Where the gold line goes when a gem line joins it on its right.
constexpr glm::vec3 kGoldTextWithGems{-152.0f, 0.0f, -32.0f};
constexpr glm::vec3 kGoldIconWithGems{-24.0f, 0.0f, -32.0f};
// The gold medal count, as of the last menu visit, at which a gold reports each achievement.
constexpr int kFirstMedalCount = 0;
constexpr int kTenMedalsCount = 9;

// What each medal shows and stores.
struct MedalLook {
    const char* sprite;
    const char* chest;
    const char* cards;
    const char* eventName;
    int lastChallenge;
};
// In medal order, so that medalRef - 1 picks the row. The last column uses the daily panel's tier
// numbers, 0 wood to 2 gold, which that panel compares with last >= tier; the two have to stay in
// step.
constexpr std::array<MedalLook, 3> kLooks{{
    {"medaille bois", "wood_close", "1", "wood", 0},
    {"medaille fer", "iron_close", "2", "iron", 1},
    {"icon_gold", "gold_close", "3", "gold", 2},
}};

// An object that is not in the scene gives an empty reference, which the users of these fields
// test for.
template <typename T>
engine::Ref<T> FindComponent(std::string_view objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t slot) {
    return slot < list.size() ? list[slot].get() : nullptr;
}

}  // namespace

// References already set are kept; the lookup by name fills only the empty ones.
void PanelEndScript::Awake() {
    if (!missions) {
        missions = FindComponent<MissionsLevelScript>("Missions");
    }
    if (!medalReference) {
        medalReference = FindComponent<MedalReferenceScript>("MedalReference");
    }
    // Looked up on the same object as the ordinary medal times, as a second component beside them.
    challengeReference_ = FindComponent<ChallengeReferenceScript>("MedalReference");
    missionsData_ = FindComponent<MissionsDataScript>("MissionsData");
    googlePlayGames_ = FindComponent<GooglePlayGamesScript>("GooglePlayGames");
    canvasController_ = engine::GameObject::Find("Canvas_controller");
    settings_ = FindComponent<GameSettingsScript>("GameSettings");
    music_ = FindComponent<engine::AudioSource>("Music");
    victorySound_ = FindComponent<engine::AudioSource>("victory_sound");
}

void PanelEndScript::Start() {
    // The weekly board of the level, this run's time already posted; the player's own place
    // goes under it.
    if (googlePlayGames_) {
        const int level = LevelDataScript::idlevel;
        googlePlayGames_->DefineText(ranking_name, ranking_time);
        googlePlayGames_->ShowMiniBoard(level, engine::GamesTimeSpan::Weekly, rankingPos,
                                        rankingName, rankingScore);
        googlePlayGames_->ShowPlayerRank(level, engine::GamesTimeSpan::Weekly);
    }
}

void PanelEndScript::OnEnable() {
    // The back key closes nothing behind the results; the next scene's panel stack gives it back.
    PanelManagerScript::alwaysHide = true;
    if (canvasController_) {
        canvasController_->SetActive(false);
    }
    // Before the stars and the lines: both go through SlotMet, which reads the results held by the
    // missions object.
    if (missions) {
        missions->CheckAtEnd();
    }
    StartRoutine(PopStars());
    WriteMissionLines();
    if (music_) {
        music_->Stop();
    }
    if (victorySound_) {
        victorySound_->Play();
    }
    // Called by its name, so the string has to follow if the method is renamed.
    Invoke("MedalSound", kMedalSoundDelay);
    // A static flag, which outlives this level's objects; cleared here, it does not carry a shield
    // over from the finished run.
    ShieldPlayerScript::active = false;
}

void PanelEndScript::MedalSound() {
    if (SoundsScript* sounds = SoundsScript::GetInstance()) {
        sounds->PLayButton(kMedalSoundIndex);
    }
}

// Only a stored 1 counts as met. A missing missions object or a list too short for the slot reads
// as not met, so no star pops and the line shows the real count.
bool PanelEndScript::SlotMet(size_t slot) const {
    return missions && slot < missions->missionsValided.size() &&
           missions->missionsValided[slot] == 1;
}

engine::Routine PanelEndScript::PopStars() {
    co_await engine::Wait(kFirstStarDelay);
    if (SlotMet(0)) {
        PopStar(0);
    }
    co_await engine::Wait(kNextStarDelay);
    if (SlotMet(1)) {
        PopStar(1);
    }
    co_await engine::Wait(kNextStarDelay);
    if (SlotMet(2)) {
        PopStar(2);
        // The third star of the level shown.
        if (googlePlayGames_) {
            googlePlayGames_->UnlockAchievement(GooglePlayGamesScript::achievements::stars_3);
        }
    }
}

// Picture, burst, animation and sound are independent: a slot lacking one of them still gets the
// others.
void PanelEndScript::PopStar(size_t slot) {
    if (engine::Image* image = At(starsSprite, slot)) {
        image->SetSprite(std::string(kEarnedStar));
    }
    if (engine::ParticleSystem* burst = At(explodeStarsParticles, slot)) {
        burst->Play();
    }
    if (engine::Animator* animator = At(animatorStars, slot)) {
        animator->Play("stars_popup");
    }
    if (!sound.empty()) {
        // Heard where the camera is, so every pop is as loud.
        engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
        // Without a tagged camera the panel's own position is used, so the pop still plays.
        engine::AudioSystem::PlayClipAtPoint(
            sound, camera ? camera->transform().position() : transform().position(), kStarVolume);
    }
}

void PanelEndScript::WriteMissionLines() {
    if (!missionsData_) {
        return;
    }
    // Stops at the shorter of the labels and the saved slots, so extra labels keep the text they
    // had.
    for (size_t slot = 0; slot < missionsStr.size() && slot < SavedKeys::kMissionSlots; ++slot) {
        const auto mission =
            missionsData_->GetBackMission(static_cast<int>(slot), LevelDataScript::idlevel);
        if (!mission || !missionsStr[slot]) {
            continue;
        }
        const auto [kind, goal, count] = *mission;
        const auto& texts = missionsData_->textMissions;
        // A kind without a text leaves the task empty; the line then shows just the numbers.
        const std::string task = kind >= 0 && static_cast<size_t>(kind) < texts.size()
                                     ? texts[static_cast<size_t>(kind)]
                                     : std::string();
        // A met mission reads as complete, whatever the count did afterwards.
        const int shown = SlotMet(slot) ? goal : count;
        // For a goal of 10 and a count of 7, an unmet mission ends in 7/10 and a met one in 10/10.
        missionsStr[slot]->text =
            LanguageScript::ToUpper(fmt::format("{}  {}/{}", task, shown, goal));
    }
}

bool PanelEndScript::IsChallengeRun() const {
    return settings_ && settings_->challenge;
}

// Needs the references from Awake. Without settings_ a challenge run would be taken for an
// ordinary one, with the ordinary times and a saved record.
void PanelEndScript::TimeGame(float newTime, int gold, int emerald) {
    Show(goldText, fmt::format("+{}", gold));

    // The key is written at once, so only the finish that finds it at 0 sets tuto; later ones
    // leave it false.
    if (engine::PlayerPrefs::GetInt(SavedKeys::kTutoFinish.name,
                                    SavedKeys::kTutoFinish.defaultValue) == 0) {
        tuto = true;
        engine::PlayerPrefs::SetInt(SavedKeys::kTutoFinish.name, 1);
        engine::PlayerPrefs::SetInt(SavedKeys::kFirstTuto.name, 1);
        // The ads manager's end-of-tutorial notice changes nothing for it, so none is sent.
    }

    // The gold line moves aside only when there are gems to show beside it; otherwise the scene's
    // layout stays as it is.
    if (emerald > 0) {
        if (goldText) {
            goldText->transform().SetLocalPosition(kGoldTextWithGems);
        }
        if (goldIcon) {
            goldIcon->transform().SetLocalPosition(kGoldIconWithGems);
        }
        if (imageEmerald) {
            imageEmerald->color = glm::vec4(1.0f);
        }
        Show(textEmerald, fmt::format("+{}", emerald));
    }

    const int level = LevelDataScript::idlevel;
    // Read before anything is stored, because the comparison further down needs the record as it
    // stood before this run.
    const float previous =
        engine::PlayerPrefs::GetFloat(SavedKeys::BestRecord(level), SavedKeys::kBestRecordDefault);
    const bool challenge = IsChallengeRun();

    // A challenge run races the challenge's own, tighter times.
    const std::vector<int>* times = nullptr;
    if (challenge) {
        times = challengeReference_ ? challengeReference_->GetTimer(level) : nullptr;
    } else {
        times = medalReference ? medalReference->GetTimer(level) : nullptr;
    }
    // A level without times gets no medal, chest or medal event, but its best time and score are
    // still handled below.
    if (times) {
        medalRef = MedalReferenceScript::Judge(newTime, *times);
        // Judge has to answer 1 to 3, as a 0 would wrap to a huge index. Gold, 3, picks row 2: the
        // gold chest, "3" cards and last medal 2.
        const MedalLook& look = kLooks[static_cast<size_t>(medalRef - 1)];
        if (medal) {
            medal->SetSprite(look.sprite);
        }
        if (chestImg) {
            chestImg->SetSprite(look.chest);
        }
        if (chestShadow) {
            chestShadow->SetSprite(look.chest);
        }
        Show(nbrRewardsText, look.cards);
        // The daily panel's Refresh reads this on the next visit and pays this tier with those
        // below it.
        if (challenge) {
            engine::PlayerPrefs::SetInt(SavedKeys::kLastChallenge.name, look.lastChallenge);
        }
        // Sent in every language, challenge runs included.
        engine::Analytics::Design().NewDesignEvent(
            fmt::format("Level:{}:{}", level, look.eventName));
        if (medalRef == MedalReferenceScript::kGold && googlePlayGames_ && settings_) {
            const int golds = settings_->MyMedalGold();
            if (golds == kFirstMedalCount) {
                googlePlayGames_->UnlockAchievement(
                    GooglePlayGamesScript::achievements::first_medal);
            }
            // Nine counted earlier and this one make ten. With >= the achievement is reported
            // again on every later gold, whereas the first medal needs the count to be exactly 0.
            if (golds >= kTenMedalsCount) {
                googlePlayGames_->UnlockAchievement(GooglePlayGamesScript::achievements::medal_10);
            }
        }
    }

    // The default stands for no record yet; it comes back from the store unchanged, so comparing
    // floats with == works. With 14.20 stored, 12.50 is a new record, while another 14.20 is not,
    // as the test is strict.
    if (previous == SavedKeys::kBestRecordDefault || newTime < previous) {
        Show(bestText, FormatTimeToText(newTime));
        // A challenge run beats the record on screen only.
        if (!challenge) {
            engine::PlayerPrefs::SetFloat(SavedKeys::BestRecord(level), newTime);
        }
        if (newRecordText) {
            newRecordText->SetActive(true);
        }
        Show(wordBest, "");
        Show(valueBest, "");
    } else {
        Show(bestText, FormatTimeToText(previous));
    }
    // Submitted on each finish, even one slower than the record. Challenge runs are included, and
    // the daily panel asks for its board by the same level number.
    if (googlePlayGames_) {
        googlePlayGames_->SubmitScore(level, newTime);
    }
    Show(timerText, FormatTimeToText(newTime));
}

std::string PanelEndScript::FormatTimeToText(float time) {
    const std::string& culture = LanguageScript::Culture();
    return LanguageScript::ToUpper(CultureNumber::Fixed(time, 2, culture) +
                                   LanguageScript::GetLowerString(kSecText));
}

// Takes the button away and nothing more; the level is not restarted from here.
void PanelEndScript::Retry() {
    if (buttonRetry) {
        buttonRetry->SetActive(false);
    }
}

void PanelEndScript::Share() {
    // Sent in every language.
    engine::Analytics::Events().LogEvent("Share", "from", "level");
}

// With no page set, the button does nothing.
void PanelEndScript::Rate() {
    if (!storeUrl.empty()) {
        engine::Application::OpenURL(storeUrl);
    }
}

}  // namespace game
