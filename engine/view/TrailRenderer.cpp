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
    std::erase_if(points_, [this](const Point& point) { return point.age >= time; });
    if (!emitting) {
        return;
    }
    const glm::vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, 0.0f});
    }
}

void TrailRenderer::OnEnable() {
    Runtime::Current().GetOrCreateSystem<VisibilitySystem>().Add(*this);
}

void TrailRenderer::OnDisable() {
    points_.clear();
    if (VisibilitySystem* system = Runtime::Current().FindSystem<VisibilitySystem>()) {
        system->Remove(*this);
    }
}

float TrailRenderer::Opacity(const Point& point) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(1.0f - point.age / time, 0.0f, 1.0f);
}

}  // namespace engine
