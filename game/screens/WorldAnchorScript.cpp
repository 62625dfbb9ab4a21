#include "game/screens/WorldAnchorScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"

namespace game {

namespace {

// Far off any screen: where a point behind the camera is put.
constexpr glm::vec2 kAway{-100000.0f, -100000.0f};

}  // namespace

void WorldAnchorScript::Awake() {
    rect_ = GetComponent<engine::RectTransform>();
}

void WorldAnchorScript::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!rect_ || !target || !camera) {
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(target->transform().position() + offset);
    // A point behind the camera projects mirrored onto the screen; it is not seen.
    const bool seen = screen.z > 0.0f && (maxDistance <= 0.0f || screen.z <= maxDistance);
    rect_->SetScreenPosition(seen ? glm::vec2(screen) : kAway);
}

}  // namespace game
