/*
 * Builds the Bullet sphere and the shape key of a sphere collider.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; zero becomes 1e-4.
    float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(radius * s, 1e-4f));
}

ShapeKey SphereCollider::shapeKey() const {
    return {radius, 0, 0, 0, 0, 0, 0, 0};
}

}  // namespace engine
