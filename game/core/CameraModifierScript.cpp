#include "game/core/CameraModifierScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
// Side views stand this far in front of the zone that chose them.
constexpr float kDepthFromZone = -10.0f;
}  // namespace

void CameraModifierScript::Awake() {
    if (!camera_transform) {
        if (engine::GameObject* camera = engine::GameObject::Find("Main Camera")) {
            camera_transform = camera->GetComponent<CameraFollowScript>();
        }
    }
    z_max = transform().position().z + kDepthFromZone;
}

void CameraModifierScript::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& entering = other.gameObject();
    // Only the character's own body: its shield or a carried crate must not turn the camera.
    if (!entering.CompareTag("Player") || entering.name() != "Tirlo" || !camera_transform) {
        return;
    }
    camera_transform->change_camera(curr_mod, z_max, transform().position());
}

}  // namespace game
