/*
 * Passes each static call on to the world that PhysicsWorld::Current() returns at that moment. No
 * world is held between calls, so queries, syncs and gravity reach whichever world is current when
 * they run.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, uint32_t mask, bool hitTriggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, mask, hitTriggers);
}

std::optional<RaycastHit> Physics::SphereCast(const glm::vec3& origin, float radius,
                                              const glm::vec3& direction, float maxDistance,
                                              uint32_t mask, bool hitTriggers) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, maxDistance, mask,
                                              hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t mask,
                                              bool hitTriggers) {
    std::vector<Collider*> out;
    PhysicsWorld::Current().OverlapSphere(center, radius, out, mask, hitTriggers);
    return out;
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius,
                                   std::vector<Collider*>& results, uint32_t mask,
                                   bool hitTriggers) {
    // Clearing keeps the vector's capacity, so a reused vector stops growing once it has held the
    // largest result. Colliders from the caller's last query are dropped even when this one finds
    // nothing.
    results.clear();
    return PhysicsWorld::Current().OverlapSphere(center, radius, results, mask, hitTriggers);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Current().gravity;
}

void Physics::SetGravity(const glm::vec3& g) {
    // Gravity is a field of the current world, and nothing here carries the value over to another
    // one.
    PhysicsWorld::Current().gravity = g;
}

}  // namespace engine
