#include "game/level/TriggerKillScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerController.h"

namespace game {

void TriggerKillScript::OnTriggerEnter(engine::Collider& other) {
    // Disarmed, it lets everything through.
    if (!enabled()) {
        return;
    }
    if (other.CompareTag(namePlayer)) {
        if (auto* player = other.GetComponent<PlayerController>()) {
            player->hit(true, gameObject().name());
        }
    }
}

void TriggerKillScript::DisableEnemy() {
    SetEnabled(false);
}

void TriggerKillScript::EnableEnemy() {
    SetEnabled(true);
}

}  // namespace game
