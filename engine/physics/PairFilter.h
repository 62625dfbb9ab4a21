#pragma once

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsLayers.h"

#include <btBulletCollisionCommon.h>

namespace engine {

// Whether two colliders form a pair at all: their layers collide, they are not parts of one
// object, and either one is a trigger and one of them can move (a trigger pair), or one is a
// dynamic body (a contact pair). Static against static is never a pair.
inline bool PairQualifies(const ColliderProxy& a, const ColliderProxy& b) {
    if (&a.owner->gameObject() == &b.owner->gameObject()) {
        return false;
    }
    if (!PhysicsLayers::Collides(a.layer, b.layer)) {
        return false;
    }
    if (a.trigger || b.trigger) {
        return a.movable || b.movable;
    }
    return a.body != nullptr || b.body != nullptr;
}

// Applies PairQualifies to Bullet's broadphase, so unwanted pairs never reach the narrow phase.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = ColliderProxy::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = ColliderProxy::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) {
            return false;
        }
        return PairQualifies(*a, *b);
    }
};

}  // namespace engine
