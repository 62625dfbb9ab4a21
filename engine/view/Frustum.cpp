/*
 * Turns a matrix into six inward-facing planes once, then tests boxes and points against them,
 * giving up at the first plane that has the whole box or the point outside.
 */
#include "engine/view/Frustum.h"

#include "engine/core/Bounds.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm stores columns); clip space is -w..w on every axis.
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    glm::vec4 r0 = row(0);
    glm::vec4 r1 = row(1);
    glm::vec4 r2 = row(2);
    glm::vec4 r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : planes_) {
        // Dividing all four components by the normal's length turns dot + w into a true distance.
        float length = glm::length(glm::vec3(p));
        if (length > 0.0f) {
            p /= length;
        }
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const glm::vec4& p : planes_) {
        glm::vec3 n(p);
        // The box's half size along the normal: extents (1, 2, 3) and normal (0, -1, 0) give 2.
        float reach = glm::dot(glm::abs(n), box.extents());
        if (glm::dot(n, box.center()) + p.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
