#include "game/powerups/PanelBonusManagerScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

enum Panel : size_t { kPlaneur = 0, kTnt = 1, kNitro = 2 };
// Long enough for the closing animation to finish before the panels go.
constexpr double kHideDelay = 3.0;

}  // namespace

void PanelBonusManagerScript::Awake() {
    // Found while the controls are still up: once hidden, a lookup by name no longer sees them.
    if (!controller) {
        controller = engine::GameObject::Find("Canvas_controller");
    }
    if (!jumpImg) {
        if (engine::GameObject* jump = engine::GameObject::Find("jump")) {
            jumpImg = jump->GetComponent<engine::Image>();
        }
    }
}

void PanelBonusManagerScript::ShowPanel(size_t index) {
    if (index < panels.size() && panels[index]) {
        panels[index]->SetActive(true);
    }
}

void PanelBonusManagerScript::ShowPlaneurPanel() {
    ShowPanel(kPlaneur);
}

void PanelBonusManagerScript::ShowTntPanel() {
    ShowPanel(kTnt);
}

void PanelBonusManagerScript::ShowNitroPanel() {
    ShowPanel(kNitro);
}

void PanelBonusManagerScript::RemoveGameobject() {
    for (const auto& anim : animator) {
        if (anim && anim->isActiveAndEnabled()) {
            anim->Play("ClosePopBonus");
        }
    }
    if (controller) {
        controller->SetActive(true);
    }
    if (jumpImg) {
        jumpImg->color = glm::vec4(0.0f);
    }
    Invoke("LateHide", kHideDelay);
}

void PanelBonusManagerScript::LateHide() {
    for (const auto& panel : panels) {
        if (panel) {
            panel->SetActive(false);
        }
    }
}

}  // namespace game
