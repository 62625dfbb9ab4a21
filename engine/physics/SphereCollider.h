#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center` (scaled by the largest axis of the object's scale).
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override;
};

}  // namespace engine
