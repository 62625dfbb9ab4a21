#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {
class CharacterController;
}

namespace game {

// A slope probe on the player character: measures the slope under the capsule every physics
// step while it is grounded and publishes the angle and the down-slope direction.
class GroundChecker : public engine::Component {
public:
    // Outputs.
    float groundSlopeAngle = 0.0f;
    glm::vec3 groundSlopeDir{0.0f};

    // Scene values.
    bool showDebug = false;
    uint32_t castingMask = ~0u;
    float startDistanceFromBottom = 0.2f;
    float sphereCastRadius = 0.25f;
    float sphereCastDistance = 0.75f;
    float raycastLength = 0.75f;
    glm::vec3 rayOriginOffset1{-0.2f, 0.0f, 0.16f};
    glm::vec3 rayOriginOffset2{0.2f, 0.0f, -0.16f};

    void Awake() override;
    void FixedUpdate() override;

private:
    void CheckGround(const glm::vec3& origin);

    engine::Ref<engine::CharacterController> controller_;
};

}  // namespace game
