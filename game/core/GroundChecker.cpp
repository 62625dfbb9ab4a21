/*
 * Measures the slope below the character each physics step while the controller reports it
 * grounded; in the air the outputs keep their last values. A downward sphere cast gives a first
 * angle and the slope direction, then up to two rays, offset to either side, correct the angle but
 * not the direction.
 */
#include "game/core/GroundChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace game {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// The middle of three values, which discards one odd reading: for 10, 40 and 25 it takes max(10,
// min(40, 25)) = 25.
float Median(float a, float b, float c) {
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

void DebugLine(const glm::vec3& from, const glm::vec3& to) {
    engine::Log::Info("ground probe ray ({:.2f}, {:.2f}, {:.2f}) -> ({:.2f}, {:.2f}, {:.2f})",
                      from.x, from.y, from.z, to.x, to.y, to.z);
}

}  // namespace

void GroundChecker::Awake() {
    controller_ = GetComponent<engine::CharacterController>();
    if (!controller_) {
        engine::Log::Error("GroundChecker found no character controller on {}",
                           gameObject().name());
    }
}

void GroundChecker::FixedUpdate() {
    if (!controller_ || !controller_->isGrounded()) {
        return;
    }
    // Just above the capsule's bottom, taking the position as its centre: with y = 1, height 2 and
    // the default 0.2 the casts start at y = 0.2.
    glm::vec3 origin = transform().position() - glm::vec3(0.0f, controller_->height / 2.0f, 0.0f) +
                       glm::vec3(0.0f, startDistanceFromBottom, 0.0f);
    CheckGround(origin);
}

void GroundChecker::CheckGround(const glm::vec3& origin) {
    if (auto hit = engine::Physics::SphereCast(origin, sphereCastRadius, kDown, sphereCastDistance,
                                               castingMask)) {
        groundSlopeAngle = engine::MathUtil::Angle(hit->normal, kUp);
        // Down with its part along the normal removed: it points downhill, is zero on flat ground,
        // and on a 45 degree slope has length 0.71, so it is not a unit vector.
        groundSlopeDir = glm::cross(glm::cross(hit->normal, kDown), hit->normal);
    }

    // Two rays either side of the centre smooth out a seam or a lip under the sphere.
    glm::vec3 origin1 = origin + rayOriginOffset1;
    auto first = engine::Physics::Raycast(origin1, kDown, raycastLength);
    if (!first) {
        return;
    }
    if (showDebug) {
        DebugLine(origin1, first->point);
    }
    float a1 = engine::MathUtil::Angle(first->normal, kUp);
    glm::vec3 origin2 = origin + rayOriginOffset2;
    if (auto second = engine::Physics::Raycast(origin2, kDown, raycastLength)) {
        if (showDebug) {
            DebugLine(origin2, second->point);
        }
        float a2 = engine::MathUtil::Angle(second->normal, kUp);
        groundSlopeAngle = Median(groundSlopeAngle, a1, a2);
    } else {
        // With one ray there is no middle value to pick, so the two angles are averaged: 30 and 10
        // give 20.
        groundSlopeAngle = (a1 + groundSlopeAngle) / 2.0f;
    }
}

}  // namespace game
