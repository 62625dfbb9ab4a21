/*
 * Shows and hides a pop-up by switching mainGO, and registers with the panel manager so that a
 * back-key press closes it, with IsOpen telling the manager whether that press was taken.
 */
#include "game/menu/PanelGemsScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/menu/PanelManagerScript.h"

namespace game {

namespace {

constexpr const char* kOpenState = "popUpPanelUpgrade";

}  // namespace

void PanelGemsScript::Awake() {
    PanelManagerScript::Add(this, &PanelGemsScript::Close, &PanelGemsScript::IsOpen);
}

void PanelGemsScript::OnDestroy() {
    PanelManagerScript::Remove(this, &PanelGemsScript::Close);
}

bool PanelGemsScript::IsOpen() const {
    return mainGO && mainGO->activeSelf();
}

void PanelGemsScript::Show() {
    // Shown first: an animator wakes with its object, and only then knows its states.
    if (mainGO) {
        mainGO->SetActive(true);
        // An animator already set is kept; otherwise the one found here serves later calls too.
        if (!animator) {
            animator = mainGO->GetComponent<engine::Animator>();
        }
    }
    if (animator) {
        animator->Play(kOpenState, -1, 0.0f);
    }
}

void PanelGemsScript::Close() {
    if (mainGO) {
        mainGO->SetActive(false);
    }
}

}  // namespace game
