#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule of total `height` (caps included) along a local axis (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override;
};

}  // namespace engine
