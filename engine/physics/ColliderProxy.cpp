#include "engine/physics/ColliderProxy.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

// Composed from the local poses rather than the transform's matrices: the cheap way to ask,
// for a collider whose transforms' versions say it may have moved.
Pose Pose::Of(const Transform& t) {
    Pose p{t.localPosition(), t.localRotation(), t.localScale()};
    for (const Transform* parent = t.parent(); parent; parent = parent->parent()) {
        glm::vec3 s = parent->localScale();
        glm::quat r = parent->localRotation();
        p.position = parent->localPosition() + r * (s * p.position);
        p.rotation = r * p.rotation;
        p.scale = s * p.scale;
    }
    return p;
}

uint64_t Pose::VersionOf(const Transform& transform) {
    uint64_t version = transform.version();
    for (const Transform* parent = transform.parent(); parent; parent = parent->parent()) {
        version = std::max(version, parent->version());
    }
    return version;
}

}  // namespace engine
