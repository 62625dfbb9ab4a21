#include "engine/physics/ColliderProxy.h"

#include "engine/core/Transform.h"

namespace engine {

// Composed from the local poses rather than the transform's matrices: a collider is checked
// for movement on every sync, and this is the cheap way to ask.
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

}  // namespace engine
