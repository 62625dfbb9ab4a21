#pragma once

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

class btCollisionWorld;
class btCollisionObject;

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
struct ColliderProxy;

// The queries a world has answered, by kind, for benchmarks and profiles to say what a frame
// asks of Bullet.
struct PhysicsQueryCounts {
    uint64_t sweeps = 0;
    uint64_t contactTests = 0;
    uint64_t rays = 0;
};

// The Bullet world of one Runtime: every enabled collider of the active objects, the rigid
// bodies, the fixed physics step, trigger pairs and the queries. Colliders follow their
// transforms: all are brought up to date before each step and at each phase of the frame, and
// those that moved lately also before each query.
class PhysicsWorld : public RuntimeSystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // The current runtime's world (created on first use).
    static PhysicsWorld& Current();

    int order() const override { return 50; }
    void BeginFrame() override;
    void FixedStep(float dt) override;
    void AfterUpdate() override;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Brings every collider up to date with its transform now.
    void SyncTransforms();
    // Brings the colliders that moved lately up to date (before each query).
    void SyncForQuery();

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, uint32_t mask, bool hitTriggers);
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius,
                                         const glm::vec3& direction, float maxDistance,
                                         uint32_t mask, bool hitTriggers);
    // Appends the colliders overlapping the sphere to `out` (each once); returns how many.
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                      uint32_t mask, bool hitTriggers);

    int colliderCount() const;
    // Changes whenever any collider moves, changes shape or joins the world.
    uint64_t motionStamp() const;
    // Whether a solid collider other than `self` moved, changed or joined since the stamp
    // was read and now overlaps the box (conservative once too much has moved to tell).
    bool MovedNear(uint64_t sinceStamp, const Collider& self, const glm::vec3& lo,
                   const glm::vec3& hi) const;
    PhysicsQueryCounts& queryCounts();

    // Used by the physics components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Brings one collider up to date with its transform (and shape, layer, trigger flag).
    void SyncCollider(Collider& collider);
    // Re-reads what depends on a body or mover joining or leaving: the colliders under `root`.
    void RefreshColliders(GameObject& root);
    // After a Move: the mover's trigger pairs at its new place.
    void UpdateMoverTriggers(CharacterController& mover);
    btCollisionWorld& bullet();
    // The body record's Bullet body, when the body is dynamic and has a shape.
    btCollisionObject* BodyObject(const Rigidbody& body) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
