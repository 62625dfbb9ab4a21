/*
 * Plays the opening animation at each trigger entry, whoever enters; without an animator the door
 * does nothing.
 */
#include "game/level/BossDoorScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void BossDoorScript::Awake() {
    if (!animator) {
        animator = GetComponent<engine::Animator>();
    }
}

void BossDoorScript::OnTriggerEnter(engine::Collider& /*other*/) {
    if (animator) {
        animator->Play("BossDoorOpen");
    }
}

}  // namespace game
