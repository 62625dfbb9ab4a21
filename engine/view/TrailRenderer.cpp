/*
 * Records where the object has been and turns that into a ribbon facing the viewer. LateUpdate
 * ages the points, drops the expired ones and adds the current place at the back, so they run from
 * oldest to newest. AppendStrip then emits two vertices for each point, with Opacity fading them
 * by age.
 */
#include "engine/view/TrailRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/view/VisibilitySystem.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void TrailRenderer::LateUpdate() {
    const float dt = Time::deltaTime();
    for (Point& point : points_) {
        point.age += dt;
    }
    // Done before the emitting check, so a trail that has stopped emitting still fades away.
    std::erase_if(points_, [this](const Point& point) { return point.age >= time; });
    if (!emitting) {
        return;
    }
    const glm::vec3 here = transform().position();
    // Measured from the last recorded point, so small steps add up: with a minimum of 0.5, steps
    // of 0.2 record on the third.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, 0.0f});
    }
}

void TrailRenderer::OnEnable() {
    Runtime::Current().GetOrCreateSystem<VisibilitySystem>().Add(*this);
}

void TrailRenderer::OnDisable() {
    // Otherwise enabling it again elsewhere would stretch a ribbon from the old place.
    points_.clear();
    if (VisibilitySystem* system = Runtime::Current().FindSystem<VisibilitySystem>()) {
        system->Remove(*this);
    }
}

void TrailRenderer::AppendStrip(const glm::vec3& eye, std::vector<StripVertex>& out) const {
    const size_t n = points_.size();
    if (n < 2) {
        return;
    }
    glm::vec3 lastSide(0.0f);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 here = points_[i].position;
        // Along the path through the neighbours, so the ribbon bends smoothly at each place.
        const glm::vec3 along =
            points_[std::min(i + 1, n - 1)].position - points_[i == 0 ? 0 : i - 1].position;
        // At right angles to both the path and the line to the eye, which turns the ribbon's flat
        // face to the viewer.
        glm::vec3 side = glm::cross(along, eye - here);
        const float length = glm::length(side);
        if (length > 1e-6f) {
            side /= length;
            // Kept on the same hand as the last place's, so the strip never twists on itself.
            if (glm::dot(side, lastSide) < 0.0f) {
                side = -side;
            }
        } else if (lastSide != glm::vec3(0.0f)) {
            // Seen end on, or standing on one place: the last place's direction will do.
            side = lastSide;
        } else {
            const glm::vec3 flat = glm::cross(along, glm::vec3(0, 1, 0));
            // A vertical or zero path has no sideways direction here, so the x axis stands in.
            side = glm::length(flat) > 1e-6f ? glm::normalize(flat) : glm::vec3(1, 0, 0);
        }
        lastSide = side;
        const glm::vec3 half = side * (width * 0.5f);
        glm::vec4 faded = color;
        faded.a *= Opacity(points_[i]);
        out.push_back({here - half, faded, -1.0f});
        out.push_back({here + half, faded, 1.0f});
    }
}

float TrailRenderer::Opacity(const Point& point) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    // With a time of 2, a point aged 0.5 gets 0.75.
    return std::clamp(1.0f - point.age / time, 0.0f, 1.0f);
}

}  // namespace engine
