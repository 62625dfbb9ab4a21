#include "game/level/DetectFireScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void DetectFireScript::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) {
        // By name: the player's effects answer it; nothing else on the player does.
        other.gameObject().SendMessage("Fire");
    }
}

}  // namespace game
