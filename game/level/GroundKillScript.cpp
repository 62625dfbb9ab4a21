#include "game/level/GroundKillScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameLayers.h"
#include "game/core/PlayerController.h"

namespace game {

namespace {
constexpr const char* kPlayerTag = "Player";
}  // namespace

void GroundKillScript::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(kPlayerTag)) {
        if (auto* player = other.GetComponent<PlayerController>()) {
            player->ForceHit(gameObject().name());
        }
    }
    // By name: only the crab on that object answers it, and nothing else there has to know.
    if (other.gameObject().layer() == kLayerCrab) {
        other.gameObject().SendMessage("DieFromElement");
    }
}

}  // namespace game
