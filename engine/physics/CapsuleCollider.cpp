/*
 * Builds a Bullet capsule along the chosen axis from the radius and total height at a given scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    int axis = std::clamp(direction, 0, 2);
    float along = scale[axis];
    // The section must stay round, so the larger cross scale wins: scale (1, 2, 3) on axis 1 gives
    // max(3, 1) = 3.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::max(radius * across, 1e-4f);
    // Bullet measures the straight part only; a capsule shorter than its caps is a sphere.
    float straight = std::max(height * along - 2.0f * r, 0.0f);
    // The defaults at scale 1 arrive here with r 0.5 and straight 1.
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

ShapeKey CapsuleCollider::shapeKey() const {
    return {radius, height, static_cast<float>(direction), 0, 0, 0, 0, 0};
}

}  // namespace engine
