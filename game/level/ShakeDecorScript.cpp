/*
 * Shakes a decor when the player enters or leaves its trigger: both events go through Shake, which
 * plays the leaf particles and one of two animator states chosen by strong, and skips whichever
 * reference is empty.
 */
#include "game/level/ShakeDecorScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void ShakeDecorScript::Awake() {
    if (!myAnimator) {
        myAnimator = gameObject().GetComponent<engine::Animator>();
    }
}

void ShakeDecorScript::OnTriggerEnter(engine::Collider& other) {
    Shake(other);
}

// Leaving shakes it too: the plant swings back as the player walks out.
void ShakeDecorScript::OnTriggerExit(engine::Collider& other) {
    Shake(other);
}

void ShakeDecorScript::Shake(engine::Collider& other) {
    // Colliders without the Player tag leave the decor still.
    if (!other.CompareTag("Player")) {
        return;
    }
    if (leaf) {
        leaf->Play();
    }
    if (myAnimator) {
        myAnimator->Play(strong ? "StrongShake" : "ShakeElement");
    }
}

}  // namespace game
