#include "game/powerups/MagnetScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>

namespace game {

void MagnetScript::Awake() {
    if (engine::GameObject* tirlo = engine::GameObject::Find("Tirlo")) {
        player = tirlo->GetComponent<engine::CharacterController>();
    }
}

void MagnetScript::FixedUpdate() {
    if (!inside || !player) {
        return;
    }
    // Only a fall is pulled: a jump through the volume keeps its arc, and once the character
    // stands or rises the pull is over until something enters again.
    if (player->isGrounded() || player->velocity().y >= 0.0f) {
        inside = false;
        return;
    }
    const float t = std::clamp(engine::Time::fixedDeltaTime() * speed, 0.0f, 1.0f);
    engine::Transform& body = player->gameObject().transform();
    const glm::vec3 from = body.position();
    body.SetPosition(from + (transform().position() - from) * t);
}

// Any object counts, whatever its tag: the volume sits where only the player goes.
void MagnetScript::OnTriggerEnter(engine::Collider&) {
    inside = true;
}

void MagnetScript::OnTriggerExit(engine::Collider&) {
    inside = false;
}

}  // namespace game
