/*
 * Opens and closes the quit confirmation through two panel-manager events. A back-key press first
 * closes the registered panels, this one included, and then reaches Show if none was showing.
 * IsOpen is read before that closing, so a press on the open confirmation does not reopen it at
 * once.
 */
#include "game/menu/PanelQuitScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/menu/PanelManagerScript.h"

namespace game {

namespace {

constexpr const char* kOpenState = "popUpPanelUpgrade";

}  // namespace

// A press that closes other panels only closes them; the confirmation waits for the next.
void PanelQuitScript::Awake() {
    token_ = PanelManagerScript::OnBackUnclaimed.Subscribe([this] { Show(); });
    PanelManagerScript::Add(this, &PanelQuitScript::Close, &PanelQuitScript::IsOpen);
}

void PanelQuitScript::OnDestroy() {
    // The subscribed lambda captures this, so it must not outlive the object.
    PanelManagerScript::OnBackUnclaimed.Unsubscribe(token_);
    PanelManagerScript::Remove(this, &PanelQuitScript::Close);
}

bool PanelQuitScript::IsOpen() const {
    return mainGO && mainGO->activeSelf();
}

void PanelQuitScript::Show() {
    if (!mainGO) {
        return;
    }
    mainGO->SetActive(true);
    if (auto* animator = mainGO->GetComponent<engine::Animator>()) {
        animator->Play(kOpenState, -1, 0.0f);
    }
}

void PanelQuitScript::Close() {
    if (mainGO) {
        mainGO->SetActive(false);
    }
}

void PanelQuitScript::CloseAppli() {
    engine::Application::Quit();
}

}  // namespace game
