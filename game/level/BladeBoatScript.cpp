/*
 * Sets the animation speed on waking, then starts the clip that dirRotate selects; without an
 * animator both steps are skipped.
 */
#include "game/level/BladeBoatScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void BladeBoatScript::Awake() {
    if (!myAnimator) {
        myAnimator = GetComponent<engine::Animator>();
    }
    if (myAnimator) {
        myAnimator->speed = speed;
    }
}

void BladeBoatScript::Start() {
    if (myAnimator) {
        myAnimator->Play(dirRotate == direction::right ? animRight : animLeft);
    }
}

}  // namespace game
