#include "game/level/MagnetWallScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>

namespace game {

void MagnetWallScript::Awake() {
    if (engine::GameObject* tirlo = engine::GameObject::Find("Tirlo")) {
        player = tirlo->GetComponent<engine::CharacterController>();
        playerTransform = tirlo;
    }
    if (!myTransform) {
        myTransform = &gameObject();
    }
}

void MagnetWallScript::FixedUpdate() {
    if (!inside || !player || !playerTransform || !myTransform) {
        return;
    }
    // Standing is the end of the pull, even inside the volume.
    if (player->isGrounded()) {
        inside = false;
        return;
    }
    const float t = std::clamp(engine::Time::fixedDeltaTime() * speed, 0.0f, 1.0f);
    engine::Transform& body = playerTransform->transform();
    const glm::vec3 from = body.position();
    body.SetPosition(from + (myTransform->transform().position() - from) * t);
}

// Any object counts, whatever its tag: the volume sits where only the player goes.
void MagnetWallScript::OnTriggerEnter(engine::Collider&) {
    inside = true;
}

void MagnetWallScript::OnTriggerExit(engine::Collider&) {
    inside = false;
}

}  // namespace game
