#include "engine/view/BoundsMath.h"

namespace engine {

bool BoundsMath::Intersects(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

Bounds BoundsMath::Union(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

Bounds BoundsMath::Transformed(const Bounds& box, const glm::mat4& m) {
    // The new half sizes are the absolute linear part applied to the old ones, which avoids
    // transforming all eight corners.
    glm::mat3 absLinear(m);
    for (int c = 0; c < 3; ++c) {
        absLinear[c] = glm::abs(absLinear[c]);
    }
    glm::vec3 center = glm::vec3(m * glm::vec4(box.center(), 1.0f));
    glm::vec3 extents = absLinear * box.extents();
    return {center - extents, center + extents};
}

}  // namespace engine
