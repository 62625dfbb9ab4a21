/*
 * Fires once, when a collider tagged Player enters the trigger: the sound, the player's boost,
 * then the ground animations, each skipped when its target is absent.
 */
#include "game/powerups/SpeedGroundScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerController.h"

namespace game {

void SpeedGroundScript::OnTriggerEnter(engine::Collider& other) {
    if (onlyOnce || !other.CompareTag("Player")) {
        return;
    }
    // Set before the effects, so later entries stop at the test above.
    onlyOnce = true;
    if (clipSpeed) {
        clipSpeed->Play();
    }
    if (auto* controller = other.gameObject().GetComponent<PlayerController>()) {
        controller->BoostGroundSpeed();
    }
    for (engine::Ref<engine::Animator>& anim : animGround) {
        if (anim) {
            anim->Play("activateBoost");
        }
    }
}

}  // namespace game
