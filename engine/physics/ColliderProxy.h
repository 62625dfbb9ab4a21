#pragma once

#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class Transform;

// A world pose composed from the local poses up the parent chain.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static Pose Of(const Transform& transform);
    // The newest version on the chain from `transform` up to the root: while it stays the
    // same, so does the pose.
    static uint64_t VersionOf(const Transform& transform);
    bool operator==(const Pose&) const = default;
};

// The physics world's record of one collider: its Bullet object and what it was built from.
struct ColliderProxy {
    Collider* owner = nullptr;
    // Creation order: sorts trigger events the same way on every run.
    uint32_t id = 0;
    std::unique_ptr<btCollisionShape> shape;
    // A btRigidBody when the collider carries a dynamic body, a plain object otherwise.
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* body = nullptr;
    ShapeKey key{};
    glm::vec3 builtScale{0.0f};
    Pose pose;
    // Pose::VersionOf when `pose` was last read from the transforms.
    uint64_t poseVersion = 0;
    int layer = 0;
    bool trigger = false;
    // It (or its object) has a Rigidbody or a CharacterController: it may start trigger pairs.
    bool movable = false;
    bool inBullet = false;
    // A CharacterController: an upright capsule that never counts as a trigger.
    bool mover = false;
    // The smallest extent of the shape's box: moves no longer cannot pass anything unseen.
    float thickness = 0.0f;
    // Syncs in a row that found it unmoved; past a limit it leaves the awake list.
    int quietSyncs = 0;
    int awakeSlot = -1;
    // The frame sync that last re-read it from the journal.
    uint64_t syncedInPass = 0;

    static ColliderProxy* Of(const btCollisionObject* object) {
        return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
    }
};

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine
