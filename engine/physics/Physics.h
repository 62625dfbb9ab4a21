#pragma once

#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {

class Collider;

// Queries on the current runtime's physics world. They see current positions, take a layer
// mask (every layer but "Ignore Raycast" by default) and hit triggers unless told not to.
class Physics {
public:
    static constexpr uint32_t kDefaultRaycastLayers = PhysicsLayers::kDefaultRaycastLayers;

    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = MathUtil::Infinity,
                                             uint32_t mask = kDefaultRaycastLayers,
                                             bool hitTriggers = true);
    // A sphere swept along the direction; colliders it overlaps at its start are not hit.
    static std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius,
                                                const glm::vec3& direction,
                                                float maxDistance = MathUtil::Infinity,
                                                uint32_t mask = kDefaultRaycastLayers,
                                                bool hitTriggers = true);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t mask = kDefaultRaycastLayers,
                                                bool hitTriggers = true);
    // The same into a caller's vector (cleared first), for per-frame use without allocation.
    static int OverlapSphereNonAlloc(const glm::vec3& center, float radius,
                                     std::vector<Collider*>& results,
                                     uint32_t mask = kDefaultRaycastLayers,
                                     bool hitTriggers = true);

    // Brings every collider up to date with its transform at once (after teleporting a
    // collider that had not moved for a while, before querying it in the same phase).
    static void SyncTransforms();
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
};

}  // namespace engine
