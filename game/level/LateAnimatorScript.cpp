/*
 * Enables an animator offTime seconds after Start; Awake fills an empty reference first, and
 * LateEnable does nothing if none was found.
 */
#include "game/level/LateAnimatorScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void LateAnimatorScript::Awake() {
    if (!myAnimator) {
        myAnimator = gameObject().GetComponent<engine::Animator>();
    }
}

void LateAnimatorScript::Start() {
    Invoke("LateEnable", offTime);
}

void LateAnimatorScript::LateEnable() {
    if (myAnimator) {
        myAnimator->SetEnabled(true);
    }
}

}  // namespace game
