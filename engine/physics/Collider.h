#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// The values that define a collider's shape; the world rebuilds the shape when they change.
using ShapeKey = std::array<float, 8>;

// Base of every collider: the part of an object that the physics world sees. It is in the world
// while it is enabled on an active object, and follows its object's transform.
class Collider : public Component {
public:
    static constexpr uint32_t kRole = kRoleCollider;
    using RoleOwner = Collider;
    Collider();
    ~Collider() override;

    // Touching it fires OnTriggerEnter/OnTriggerExit instead of blocking.
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in local space.
    glm::vec3 center{0.0f};
    // Surface of a dynamic body's collider: friction and how much of its speed a bounce keeps.
    float friction = 0.6f;
    float bounciness = 0.0f;

    // The world-space box around the shape, as of now.
    Bounds bounds() const;
    // The Rigidbody that moves this collider (on its object or an ancestor), if any.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is part of the physics world.
    bool inWorld() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape at a world scale (absolute values), centred on the collider's origin.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
    // The values BuildShape reads.
    virtual ShapeKey shapeKey() const = 0;
    // Dynamic bodies need convex shapes.
    virtual bool convex() const { return true; }

private:
    friend class PhysicsWorld;
    friend struct ColliderProxy;
    std::unique_ptr<ColliderProxy> proxy_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
