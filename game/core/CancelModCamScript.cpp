#include "game/core/CancelModCamScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerController.h"

namespace game {

void CancelModCamScript::OnTriggerEnter(engine::Collider& other) {
    // Triggers reach disabled components too; a switched-off zone stays quiet.
    if (!enabled() || !other.gameObject().CompareTag("Player")) {
        return;
    }
    if (PlayerController* player = other.gameObject().GetComponent<PlayerController>()) {
        player->CancelCamMod();
    }
}

}  // namespace game
