#include "game/menu/PanelRateScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/GameLinks.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/SavedKeys.h"

#include <string>
#include <string_view>

namespace game {

namespace {

constexpr const char* kOpenState = "popUpPanelUpgrade";
constexpr int kDescriptionText = 126;

void SendGo(std::string_view event) {
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent(event, "rate", "go");
    }
}

}  // namespace

void PanelRateScript::Awake() {
    PanelManagerScript::Add(this, &PanelRateScript::Later, &PanelRateScript::IsOpen);
}

void PanelRateScript::Start() {
    if (description) {
        description->text = LanguageScript::get_string(kDescriptionText);
    }
}

void PanelRateScript::OnDestroy() {
    PanelManagerScript::Remove(this, &PanelRateScript::Later);
}

bool PanelRateScript::IsOpen() const {
    return mainGO && mainGO->activeSelf();
}

void PanelRateScript::Hide() {
    if (mainGO) {
        mainGO->SetActive(false);
    }
}

// Shown means answered for now: only "later" asks for it again.
void PanelRateScript::Show() {
    if (mainGO) {
        mainGO->SetActive(true);
        if (auto* animator = mainGO->GetComponent<engine::Animator>()) {
            animator->Play(kOpenState, -1, 0.0f);
        }
    }
    engine::PlayerPrefs::SetInt(SavedKeys::kRateLater.name, 0);
}

void PanelRateScript::Rate() {
    engine::Application::OpenURL(std::string(GameLinks::kStorePage));
    SendGo("Rate_panelRate");
    Hide();
}

// The back key lands here too, on every press, whether the prompt is shown or not: only a
// shown prompt takes it as the player's answer.
void PanelRateScript::Later() {
    if (!IsOpen()) {
        return;
    }
    engine::PlayerPrefs::SetInt(SavedKeys::kRateLater.name, 1);
    SendGo("Rate_later");
    Hide();
}

void PanelRateScript::Close() {
    SendGo("Rate_never");
    Hide();
}

void PanelRateScript::CloseAppli() {
    engine::Application::Quit();
}

}  // namespace game
