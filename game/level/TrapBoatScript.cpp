/*
 * Hands the configured speed to the boat's animator once, on waking; later changes are not passed
 * on here.
 */
#include "game/level/TrapBoatScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void TrapBoatScript::Awake() {
    if (!myAnimator) {
        myAnimator = GetComponent<engine::Animator>();
    }
    if (myAnimator) {
        myAnimator->speed = speed;
    }
}

}  // namespace game
