/*
 * Holds the state of one level run: the clock, gold and gems, the power-up flags, and the steps
 * taken on death, restart and finish. Awake looks up scene objects by name, and later methods test
 * those references because they can be empty. The clock is a start reading plus a sum of paused
 * time; pauses and ads both add to that sum without counting an overlap twice. At the finish
 * StopTimer must run before EndLevel, which reports the endTime it fixes.
 */
#include "game/core/LevelDataScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/NitroScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/progress/PanelEndScript.h"
#include "game/progress/SavedKeys.h"
#include "game/screens/PanelRezScript.h"
#include "game/services/ABScript.h"
#include "game/services/AdsManagerScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr const char* kClockZero = "00";
// From this level on a first finish also retires the level-2 revive tutorial arrow.
constexpr int kFreeRezLastLevel = 4;

enum BonusItem { kGlider = 0, kGrounder = 1, kNitro = 2 };

// Gives an empty Ref when no object has that name, so callers need only one test.
template <typename T>
engine::Ref<T> FindComponent(std::string_view objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

}  // namespace

double LevelDataScript::Now() const {
    return engine::Time::realtimeSinceStartup();
}

void LevelDataScript::Awake() {
    // Only level scenes have mission counters; anywhere else the level state stays inert.
    missions = FindComponent<MissionsLevelScript>("Missions");
    if (!missions) {
        return;
    }
    idlevel = level;

    boostScript = FindComponent<BoostScript>("Boost");
    if (engine::GameObject* tirlo = engine::GameObject::Find("Tirlo")) {
        playerController = tirlo;
        gliderScript = tirlo->GetComponent<GliderScript>();
        grounderScript = tirlo->GetComponent<GrounderScript>();
        nitroScript = tirlo->GetComponent<NitroScript>();
    }
    goldText = FindComponent<engine::Text>("value_gold");
    mnText = FindComponent<engine::Text>("timer_minute");
    scText = FindComponent<engine::Text>("timer_second");
    panelRez = FindComponent<PanelRezScript>("Panel_rez");
    settings = FindComponent<GameSettingsScript>("GameSettings");
    backgroundChrono_ = engine::GameObject::Find("background_chrono");

    // Two-digit strings made once, so that the timer labels need no formatting at each physics
    // step.
    for (size_t i = 0; i < soixante.size(); ++i) {
        soixante[i] = fmt::format("{:02}", i);
    }

    adsManager = FindComponent<AdsManagerScript>("AdsManager");
}

void LevelDataScript::Start() {
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent(fmt::format("Launch_{}", level), "level", level);
        engine::Analytics::Design().NewDesignEvent(fmt::format("Launch:{}", level), 1.0f);
    }
    Show(mnText, kClockZero);
    Show(scText, kClockZero);
}

void LevelDataScript::FixedUpdate() {
    if (TimerStart && !pause) {
        FormatTimer();
    }
}

void LevelDataScript::FormatTimer() {
    // For t = 125.4 s this gives minute 2 and seconde 5, shown as 02 and 05.
    double t = Now() - startTime - pauseValue;
    minute = static_cast<int>(t / 60.0);
    seconde = static_cast<int>(std::fmod(t, 60.0));
    // Minute 0 keeps the "00" shown at the reset; from 60 minutes on the label stays at "59".
    if (minute >= 1 && minute <= 59) {
        Show(mnText, soixante[minute]);
    }
    if (seconde >= 0 && seconde <= 59) {
        Show(scText, soixante[seconde]);
    }
}

void LevelDataScript::StartTimer() {
    if (ABScript::instance && ABScript::instance->choosen && backgroundChrono_) {
        backgroundChrono_->SetActive(false);
    }
    // A second call while the timer runs leaves startTime alone, so the level time cannot be set
    // back midway.
    if (TimerStart) {
        return;
    }
    // A pause taken before the start line is not part of the level time.
    pauseValue = 0.0;
    if (boostScript) {
        boostScript->HideBoost();
    }
    TimerStart = true;
    startTime = Now();
}

double LevelDataScript::ElapsedTime() const {
    if (!TimerStart) {
        return levelFinish ? endTime : 0.0;
    }
    // While paused, time is read at the pause's start, so the result stands still: started at 10,
    // paused at 25 and resumed at 40, it reads 15 all through the pause and 20 at 45.
    double now = pause ? startPause : Now();
    return std::max(now - startTime - pauseValue, 0.0);
}

void LevelDataScript::StopTimer() {
    levelFinish = true;
    TimerStart = false;
    // Kept to hundredths of a second: 12.3456 s becomes 1234.56, then 1235, then 12.35.
    double hundredths = (Now() - startTime - pauseValue) * 100.0;
    // Round to nearest, an exact half to the even neighbour (the default rounding mode).
    endTime = static_cast<float>(std::nearbyint(hundredths) / 100.0);
}

void LevelDataScript::EndLevel() {
    if (panelEnd) {
        panelEnd->gameObject().SetActive(true);
        panelEnd->TimeGame(endTime, valueGold, newEm);
    }
    // The gold of the whole run is paid in here; the gems are not added again because LootEmerald
    // has already paid them.
    if (settings) {
        settings->MyGold(settings->MyGold() + valueGold);
    }
    bool challenge = IsChallengeRun();
    int next = level + 1;
    // Finishing level 4 while level 5 is still locked sets kFreeRez to 0 and the NewUnlockLevel
    // key of level 5 to 1. A challenge run, or a next level already unlocked, changes neither.
    if (!challenge && engine::PlayerPrefs::GetInt(SavedKeys::UnlockLevel(next),
                                                  SavedKeys::kUnlockLevelDefault) == 0) {
        if (level >= kFreeRezLastLevel) {
            engine::PlayerPrefs::SetInt(SavedKeys::kFreeRez.name, 0);
        }
        engine::PlayerPrefs::SetInt(SavedKeys::NewUnlockLevel(next), 1);
    }
    if (!challenge) {
        // Sent in every language.
        engine::Analytics::Design().NewDesignEvent(fmt::format("Timer:{}", idlevel), endTime);
    }
}

bool LevelDataScript::IsChallengeRun() const {
    return settings && settings->challenge;
}

// With TimerStart off and no finish, ElapsedTime drops to 0, and GhostRecorderScript takes the
// stopped timer as a restart. The paused time is cleared later, by StartTimer.
void LevelDataScript::ResetTimer() {
    TimerStart = false;
    startTime = Now();
    Show(mnText, kClockZero);
    Show(scText, kClockZero);
}

void LevelDataScript::Pause(bool value) {
    if (value) {
        startPause = Now();
    } else if (pause) {
        // Only a pause that was really open is counted, so a stray Pause(false) adds nothing.
        const double now = Now();
        pauseValue += now - startPause;
        // An ad still open has its start moved to now, so its remaining time is added when it
        // closes. With an ad from 10 to 23 and a pause from 12 to 20, 8 + 2 are added here and 3
        // at the close, 13 in all.
        if (adSince_ >= 0.0) {
            // The ad's time before this pause began is its own; after it, the pause's.
            pauseValue += std::max(0.0, startPause - adSince_);
            adSince_ = now;
        }
    }
    pause = value;
}

void LevelDataScript::InterstitialShown(bool showing) {
    if (showing) {
        // Only the first report of a showing ad sets the start, and only on a running timer; a
        // negative adSince_ means no ad is being counted.
        if (TimerStart && adSince_ < 0.0) {
            adSince_ = Now();
        }
        return;
    }
    if (adSince_ < 0.0) {
        return;
    }
    const double now = Now();
    // While the pause screen is open too, only the ad's time before it opened is added: the
    // rest is counted when the pause ends.
    const double until = pause ? std::max(adSince_, startPause) : now;
    // An ad from 10 to 15 with a pause opened at 12 adds 2 here; a timer stopped or reset in the
    // meantime gets nothing.
    if (TimerStart) {
        pauseValue += until - adSince_;
    }
    adSince_ = -1.0;
}

void LevelDataScript::ResetPowerUps() {
    if (grounderScript) {
        grounderScript->Reset();
    }
    if (gliderScript) {
        gliderScript->Reset();
    }
    if (nitroScript) {
        nitroScript->Reset();
    }
}

// The timer is not reset here, unlike in ResetFromPause, so the time spent before a death still
// counts.
void LevelDataScript::PlayerDie() {
    if (panelRez) {
        panelRez->Show();
    }
    ResetPowerUps();
    myMultiDelegate.Raise();
}

// The timer is reset before the event is raised, so listeners already find it stopped.
void LevelDataScript::ResetFromPause() {
    ResetPowerUps();
    ResetTimer();
    myMultiDelegate.Raise();
}

void LevelDataScript::lootGold(int value, bool mission) {
    valueGold += value;
    // All gold counts for the level total, but only gold passed with mission set reaches the
    // mission counter.
    if (mission && missions) {
        missions->IncreaseGold(value);
    }
    if (goldText) {
        goldLabel_ = fmt::format("x{}", valueGold);
        Show(goldText, goldLabel_);
    }
}

void LevelDataScript::LootEmerald() {
    newEm += 1;
    // Gems reach the wallet at once, not at the finish.
    if (settings) {
        settings->MyDiamond(settings->MyDiamond() + 1);
    }
}

void LevelDataScript::MonsterDead() {
    if (missions) {
        missions->MonsterDead();
    }
}

void LevelDataScript::MonsterDeadElement() {
    if (missions) {
        missions->MonsterDeadElement();
    }
}

void LevelDataScript::BoxExplode() {
    if (missions) {
        missions->IncreaseBox();
    }
}

void LevelDataScript::FindSecretArea() {
    if (missions) {
        missions->FindSecretArea();
    }
}

void LevelDataScript::LootCircle() {
    if (missions) {
        missions->IncreaseCircle();
    }
}

void LevelDataScript::BossDie() {
    if (endAnim) {
        endAnim->SetEnabled(true);
    }
}

// The flag is set even when the character lacks the matching script; an unknown number changes
// nothing.
void LevelDataScript::GetBonus(int bonusItem) {
    switch (bonusItem) {
        case kGlider:
            planeur = true;
            if (gliderScript) {
                gliderScript->GetGlider();
            }
            break;
        case kGrounder:
            grounder = true;
            if (grounderScript) {
                grounderScript->GetGrounder();
            }
            break;
        case kNitro:
            nitro = true;
            if (nitroScript) {
                nitroScript->GetNitro();
            }
            if (NitroReward) {
                NitroReward->SetActive(true);
            }
            break;
        default:
            break;
    }
}

void LevelDataScript::RemovePlaneur() {
    planeur = false;
}

void LevelDataScript::RemoveNitro() {
    nitro = false;
}

}  // namespace game
