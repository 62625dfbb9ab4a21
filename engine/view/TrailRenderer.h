#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// A ribbon behind a moving part: the positions it passed in the last `time` seconds, each
// fading out as it ages. While not emitting it adds none, and the old ones fade away.
class TrailRenderer : public Component {
public:
    struct Point {
        glm::vec3 position;
        float age;
    };
    // A corner of the ribbon's strip; `edge` is -1 on one border and 1 on the other.
    struct StripVertex {
        glm::vec3 position;
        glm::vec4 color;
        float edge;
    };

    bool emitting = true;
    // Seconds a point lives.
    float time = 0.3f;
    float width = 0.4f;
    glm::vec4 color{1, 1, 1, 0.8f};
    // A new point only once the part has moved this far, so a still part adds nothing.
    float minVertexDistance = 0.05f;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Oldest first.
    const std::vector<Point>& points() const { return points_; }
    // 1 for a new point, 0 for one at the end of its life.
    float Opacity(const Point& point) const;
    // Appends the ribbon as a triangle strip turned towards `eye`: two corners a place, oldest
    // first, `width` apart across the path, each pair as faded as its place is old. Fewer than
    // two places make no ribbon, and append nothing.
    void AppendStrip(const glm::vec3& eye, std::vector<StripVertex>& out) const;
    void Clear() { points_.clear(); }

private:
    std::vector<Point> points_;
};

}  // namespace engine
