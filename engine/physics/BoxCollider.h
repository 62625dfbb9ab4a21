#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override;
};

}  // namespace engine
