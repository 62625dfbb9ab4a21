#include "game/level/TriggerKillScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameLayers.h"
#include "game/core/PlayerController.h"
#include "game/level/CrabeScript.h"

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
    // A crab that walks in dies too.
    if (other.gameObject().layer() == kLayerCrab) {
        if (auto* crab = other.GetComponent<CrabeScript>()) {
            crab->DieFromElement();
        }
    }
}

void TriggerKillScript::DisableEnemy() {
    if (enabled()) {
        asleep = true;
    }
    SetEnabled(false);
}

void TriggerKillScript::EnableEnemy() {
    // A box its trap's cycle holds disarmed must not be armed by the wake-up.
    if (asleep) {
        asleep = false;
        SetEnabled(true);
    }
}

void TriggerKillScript::SetArmedByCycle(bool armed) {
    asleep = false;
    SetEnabled(armed);
}

}  // namespace game
