#include "game/menu/ButtonMenuScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void ButtonMenuScript::Awake() {
    animator_ = GetComponent<engine::Animator>();
}

void ButtonMenuScript::Show() {
    if (animator_) {
        animator_->CrossFadeNormalized("buttonOngletPop", kBlend);
    }
    Tint(1);
}

void ButtonMenuScript::Reset() {
    // A tab switched off keeps its pose; only its colour follows the others.
    if (enabled() && animator_) {
        animator_->CrossFadeNormalized("buttonOngletIdle", kBlend);
    }
    Tint(0);
}

void ButtonMenuScript::Tint(size_t entry) {
    if (background && entry < color.size()) {
        background->color = color[entry];
    }
}

}  // namespace game
