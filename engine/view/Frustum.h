#pragma once

#include <glm/glm.hpp>

#include <array>

namespace engine {

struct Bounds;

// The six planes of a view volume, taken from an OpenGL view-projection matrix.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection);

    // True when the box is at least partly inside (conservative near the corners).
    bool Intersects(const Bounds& box) const;
    bool Contains(const glm::vec3& point) const;

private:
    // Normals point inwards: a point p is inside a plane when dot(n, p) + w >= 0.
    std::array<glm::vec4, 6> planes_{};
};

}  // namespace engine
