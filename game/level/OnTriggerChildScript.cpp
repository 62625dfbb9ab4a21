/*
 * Passes the player's entry on to parentGo by method name, doing nothing when either setting is
 * missing.
 */
#include "game/level/OnTriggerChildScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void OnTriggerChildScript::OnTriggerEnter(engine::Collider& other) {
    if (!parentGo || nameFonction.empty() || !other.CompareTag("Player")) {
        return;
    }
    parentGo->SendMessage(nameFonction, 1);
}

}  // namespace game
