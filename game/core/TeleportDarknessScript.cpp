#include "game/core/TeleportDarknessScript.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerController.h"

namespace game {

void TeleportDarknessScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    SetDark(active);
    StartRoutine(PlayTeleportEffect());
    auto* controller = other.gameObject().GetComponent<PlayerController>();
    if (controller && destination) {
        // With no camera mark the camera goes where the player goes.
        const glm::vec3 to = destination->transform().position();
        const glm::vec3 cam = destination_camera ? destination_camera->transform().position() : to;
        controller->ForceTeleport(to, cam);
    }
}

void TeleportDarknessScript::GetBackLight() {
    SetDark(false);
}

void TeleportDarknessScript::SetDark(bool dark) {
    if (currLight) {
        currLight->SetActive(!dark);
    }
    if (newLight) {
        newLight->SetActive(dark);
    }
    if (particles) {
        particles->SetActive(dark);
    }
}

// A frame late, so that the effect shows where the player arrives rather than where it left.
engine::Routine TeleportDarknessScript::PlayTeleportEffect() {
    co_await engine::NextFrame();
    if (particlesTeleport) {
        particlesTeleport->Play();
    }
}

}  // namespace game
