/*
 * Plays the fall and notifies the level event on the player's first contact; played is set
 * beforehand, so later contacts are ignored.
 */
#include "game/level/PoleScript.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/core/EventLevelScript.h"

namespace game {

void PoleScript::OnTriggerEnter(engine::Collider& other) {
    if (played || !other.CompareTag("Player")) {
        return;
    }
    played = true;
    if (myAnimator) {
        myAnimator->Play("pole_down");
    }
    if (eventLevel) {
        eventLevel->ActionEvent();
    }
}

}  // namespace game
