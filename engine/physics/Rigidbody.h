#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons over one step (mass matters)
    Acceleration,    // over one step, mass ignored
    Impulse,         // at once (mass matters)
    VelocityChange,  // at once, mass ignored
};

// Puts its object under the physics world's control. Dynamic: gravity and forces move it and it
// collides with everything solid; its shape is the first solid convex collider on its object.
// Kinematic: only MovePosition and its transform move it, and it pushes dynamic bodies.
// Either way, its colliders take part in trigger pairs.
class Rigidbody : public Component {
public:
    static constexpr uint32_t kRole = kRoleRigidbody;
    using RoleOwner = Rigidbody;
    Rigidbody() { AddRole(kRole); }
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Keeps the body upright: contacts do not turn it.
    bool freezeRotation = false;

    glm::vec3 position() const;
    // Teleports the body (and its object).
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& v);

    // The body reaches `p` at the next physics step; a kinematic body fires the triggers it
    // sweeps through on the way.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);
    // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // True while a dynamic body rests and the world skips it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::optional<glm::vec3> targetPosition_;
    std::optional<glm::quat> targetRotation_;
    glm::vec3 pendingForce_{0.0f};  // world units: mass x acceleration over one step
    // The body's own velocity when no collider carries it (kinematic, or dynamic without shape).
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine
