#include "game/screens/PanelPauseScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/powerups/BoostScript.h"
#include "game/progress/ChallengeReferenceScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/screens/BDScript.h"
#include "game/screens/PanelRezScript.h"
#include "game/services/AdsManagerScript.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr const char* kPopState = "popUpPanelUpgrade";
constexpr const char* kStarSprite = "stars";
// "sec", written after each medal time.
constexpr int kSecondsEntry = 36;
constexpr int kMenuScene = 0;
constexpr int kSlots = 3;

template <typename T>
void FindOnce(engine::Ref<T>& ref, std::string_view objectName) {
    if (!ref) {
        if (engine::GameObject* object = engine::GameObject::Find(objectName)) {
            ref = object->GetComponent<T>();
        }
    }
}

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

void PanelPauseScript::Awake() {
    // A pause left open when the last level was quit for the menu is not this level's.
    PanelManagerScript::open = false;
    FindPartners();
}

void PanelPauseScript::Start() {
    // Objects later in the scene were not yet active while this one woke.
    FindPartners();
    FillTimes();
    if (IsChallengeRun() && missionsGO) {
        missionsGO->SetActive(false);
    }
    if (adsManager) {
        adsManager->DefinePausePanel(this);
    }
}

void PanelPauseScript::OnDisable() {
    if (adsManager) {
        adsManager->RemovePause();
    }
}

void PanelPauseScript::FindPartners() {
    if (mainGO && !myAnim) {
        myAnim = mainGO->GetComponent<engine::Animator>();
    }
    FindOnce(medalReference, "MedalReference");
    FindOnce(challengeReference_, "MedalReference");
    FindOnce(missionsData, "MissionsData");
    FindOnce(missionsLevel, "Missions");
    FindOnce(levelData, "LevelData");
    FindOnce(boostScript, "Boost");
    FindOnce(settings, "GameSettings");
    FindOnce(playerController, "Tirlo");
    FindOnce(adsManager, "AdsManager");
    FindOnce(panelRez, "Panel_rez");
}

bool PanelPauseScript::IsChallengeRun() const {
    return settings && settings->challenge;
}

void PanelPauseScript::FillTimes() {
    // A challenge run races the challenge's own times, and its results are judged on them.
    const std::vector<int>* times = nullptr;
    if (IsChallengeRun()) {
        times =
            challengeReference_ ? challengeReference_->GetTimer(LevelDataScript::idlevel) : nullptr;
    } else {
        times = medalReference ? medalReference->GetTimer(LevelDataScript::idlevel) : nullptr;
    }
    if (!times) {
        return;
    }
    const std::string& sec = LanguageScript::GetLowerString(kSecondsEntry);
    for (int i = 0; i < kSlots && i < static_cast<int>(times->size()); ++i) {
        if (engine::Text* label = At(timeSec, i)) {
            label->text = fmt::format("{}{}", (*times)[static_cast<size_t>(i)], sec);
        }
    }
}

void PanelPauseScript::FillMissions() {
    if (!missionsData) {
        return;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto mission = missionsData->GetBackMission(slot, LevelDataScript::idlevel);
        if (!mission) {
            continue;
        }
        // The count is the sum the judging uses (hazard kills among the monsters).
        auto [kind, goal, count] = *mission;
        const bool met = missionsLevel &&
                         slot < static_cast<int>(missionsLevel->missionsValided.size()) &&
                         missionsLevel->missionsValided[static_cast<size_t>(slot)] == 1;
        if (met) {
            count = goal;
            if (engine::Image* star = At(stars, slot)) {
                star->SetSprite(kStarSprite);
            }
        }
        if (engine::Text* label = At(missionsStr, slot)) {
            const auto& texts = missionsData->textMissions;
            const std::string task = kind >= 0 && kind < static_cast<int>(texts.size())
                                         ? texts[static_cast<size_t>(kind)]
                                         : std::string();
            label->text = LanguageScript::ToUpper(fmt::format("{}  {}/{}", task, count, goal));
        }
    }
}

bool PanelPauseScript::isShown() const {
    return mainGO && mainGO->activeSelf();
}

void PanelPauseScript::Show() {
    // Opened twice (the back key, then the app to the background) it is still one pause: a
    // second start would drop the paused time before it from the clock's accounting.
    if (isShown()) {
        return;
    }
    PanelManagerScript::open = true;
    if (mainGO) {
        mainGO->SetActive(true);
    }
    FillMissions();
    if (myAnim) {
        myAnim->Play(kPopState, -1, 0.0f);
    }
    if (levelData) {
        levelData->Pause(true);
    }
    if (boostScript) {
        boostScript->ShowBoost();
    }
    // Nothing moves behind the screen: crabs, traps, cannons and a pending revive wait.
    engine::Time::SetTimeScale(0.0f);
}

void PanelPauseScript::Close() {
    PanelManagerScript::open = false;
    if (mainGO) {
        mainGO->SetActive(false);
    }
    engine::Time::SetTimeScale(1.0f);
    if (levelData) {
        levelData->Pause(false);
        if (levelData->TimerStart && boostScript) {
            boostScript->HideBoost();
        }
    }
}

void PanelPauseScript::Replay() {
    if (levelData) {
        levelData->ResetFromPause();
    }
    if (panelRez) {
        panelRez->CancelAll();
    }
    Close();
    engine::Time::SetTimeScale(1.0f);
    if (playerController) {
        playerController->ResetFromPause();
    }
}

void PanelPauseScript::GoMenu() {
    engine::Time::SetTimeScale(1.0f);
    PanelManagerScript::open = false;
    if (loadingGO) {
        loadingGO->SetActive(true);
    }
    ShieldPlayerScript::active = false;
    engine::SceneManager::LoadScene(kMenuScene);
}

void PanelPauseScript::Update() {
    const bool finished = levelData && levelData->levelFinish;
    if (finished && pauseButton && pauseButton->activeSelf()) {
        pauseButton->SetActive(false);
    }
    const bool pressed =
        engine::Input::backKeyDown() || engine::Input::GetButtonDown(engine::GamepadButton::Start);
    if (!pressed || finished) {
        return;
    }
    const bool shown = isShown();
    if (shown && PanelManagerScript::open) {
        Close();
    } else if (!shown && !PanelManagerScript::open) {
        Show();
    } else if (!shown) {
        // Another panel holds `open`: the press closes it.
        Close();
    }
}

void PanelPauseScript::OnApplicationPause(bool paused) {
    // Only going away pauses; coming back leaves the screen up for the player to resume.
    // The comic is not interrupted, and the results screen is not covered.
    if (!paused || BDScript::isPlaying || (levelData && levelData->levelFinish)) {
        return;
    }
    Show();
}

}  // namespace game
