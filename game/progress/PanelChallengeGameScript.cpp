/*
 * Shows a level's challenge times when the level starts in challenge mode. Awake looks up the
 * panel's animator, the times and the settings; Start fills the labels and opens the panel through
 * Show.
 */
#include "game/progress/PanelChallengeGameScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/ChallengeReferenceScript.h"
#include "game/progress/GameSettingsScript.h"

#include <string>

namespace game {

namespace {

constexpr int kSecText = 36;
constexpr const char* kOpenState = "popUpPanelUpgrade";

}  // namespace

void PanelChallengeGameScript::Awake() {
    if (mainGO) {
        animator_ = mainGO->GetComponent<engine::Animator>();
    }
    if (engine::GameObject* reference = engine::GameObject::Find("MedalReference")) {
        times_ = reference->GetComponent<ChallengeReferenceScript>();
    }
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
}

void PanelChallengeGameScript::Start() {
    // Outside challenge mode, or when the settings, the times or this level's entry are absent,
    // the panel is not opened from here.
    if (!settings_ || !settings_->challenge || !times_) {
        return;
    }
    const std::vector<int>* times = times_->GetTimer(LevelDataScript::idlevel);
    if (!times) {
        return;
    }
    // Stops at the shorter list: extra labels keep their text and extra times are not shown.
    for (size_t i = 0; i < values.size() && i < times->size(); ++i) {
        if (values[i]) {
            values[i]->text =
                std::to_string((*times)[i]) + LanguageScript::GetLowerString(kSecText);
        }
    }
    Show();
}

// Does not check for challenge mode itself; that is left to the caller, as in Start.
void PanelChallengeGameScript::Show() {
    // Shown first: an animator wakes with its object, and only then knows its states.
    if (mainGO) {
        mainGO->SetActive(true);
    }
    if (animator_) {
        animator_->Play(kOpenState, -1, 0.0f);
    }
}

void PanelChallengeGameScript::Close() {
    if (mainGO) {
        mainGO->SetActive(false);
    }
}

}  // namespace game
