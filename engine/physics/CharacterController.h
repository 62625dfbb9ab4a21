#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <memory>

namespace engine {

struct MoverProbe;

// Which sides of the capsule touched something during the last Move.
enum CollisionFlags : uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1u << 0,
    kCollisionAbove = 1u << 1,
    kCollisionBelow = 1u << 2,
};

// The upright capsule mover: no rigid body, it moves only through Move (collide and slide, step
// up, keep off steep slopes) and by riding a moving parent transform. It is a collider others
// hit and that enters triggers; its isTrigger flag is ignored.
class CharacterController : public Collider {
public:
    static constexpr uint32_t kRole = kRoleMover;
    using RoleOwner = CharacterController;
    CharacterController();
    ~CharacterController() override;

    float height = 2.0f;
    float radius = 0.5f;
    // The gap kept between the capsule and what it touches.
    float skinWidth = 0.08f;
    // The tallest ledge it walks up onto.
    float stepOffset = 0.3f;
    // The steepest slope, in degrees, it walks up.
    float slopeLimit = 45.0f;
    // Shorter moves are not made (the ground is still probed).
    float minMoveDistance = 0.001f;

    // Collides and slides along `displacement`; returns the collision flags of this move.
    uint32_t Move(const glm::vec3& displacement);
    // Moves at `speed` (its y ignored) over the frame, with gravity; returns isGrounded.
    bool SimpleMove(const glm::vec3& speed);

    // Stood on walkable ground during the last Move; a steep face or a ledge's lip below only
    // sets the below flag.
    bool isGrounded() const { return isGrounded_; }
    uint32_t collisionFlags() const { return collisionFlags_; }
    // The displacement actually made by the last Move over the frame's delta.
    glm::vec3 velocity() const { return velocity_; }

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override;

private:
    std::unique_ptr<MoverProbe> probe_;
    bool isGrounded_ = false;
    uint32_t collisionFlags_ = kCollisionNone;
    glm::vec3 velocity_{0.0f};
    // SimpleMove's fall speed, kept between frames while airborne.
    float fallSpeed_ = 0.0f;
    // Where the last Move left the capsule, and the world's motion stamp then.
    glm::vec3 settledAt_{0.0f};
    uint64_t settledStamp_ = ~0ull;
};

}  // namespace engine
