#pragma once

#include "engine/core/Bounds.h"

#include <glm/glm.hpp>

namespace engine {

// What the view needs of boxes beyond the shared Bounds type.
class BoundsMath {
public:
    static Bounds FromCenterExtents(const glm::vec3& center, const glm::vec3& extents) {
        return {center - extents, center + extents};
    }
    static bool Intersects(const Bounds& a, const Bounds& b);
    // The box holding both.
    static Bounds Union(const Bounds& a, const Bounds& b);
    // The box that holds `box` after an affine transform.
    static Bounds Transformed(const Bounds& box, const glm::mat4& matrix);
};

}  // namespace engine
