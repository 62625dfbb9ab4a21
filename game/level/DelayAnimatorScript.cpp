/*
 * Switches an animator on once a delay set in Start has run out.
 */
#include "game/level/DelayAnimatorScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/powerups/SleepScript.h"

namespace game {

void DelayAnimatorScript::Awake() {
    if (!myAnimator) {
        myAnimator = gameObject().GetComponent<engine::Animator>();
    }
}

void DelayAnimatorScript::Start() {
    Invoke("LateEnable", time);
}

void DelayAnimatorScript::LateEnable() {
    // Sleep is read once, when the delay ends; nothing here tries again later.
    if (!myAnimator || (sleepScript && sleepScript->sleep)) {
        return;
    }
    myAnimator->SetEnabled(true);
}

}  // namespace game
