#pragma once

#include "engine/physics/ColliderProxy.h"

#include <btBulletCollisionCommon.h>

namespace engine {

// The closest hit of a swept query shape on a collider whose layer is in the mask. Colliders
// the shape overlaps where it starts are not hit (they report at fraction zero).
class QueryConvexCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    QueryConvexCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers)
        : ClosestConvexResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* p = ColliderProxy::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return p && ((mask_ >> p->layer) & 1u) && (hitTriggers_ || !p->trigger);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 0.0f) {
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    uint32_t mask_;
    bool hitTriggers_;
};

}  // namespace engine
