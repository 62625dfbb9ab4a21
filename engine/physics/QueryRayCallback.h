#pragma once

#include "engine/physics/ColliderProxy.h"

#include <btBulletCollisionCommon.h>

namespace engine {

// The closest ray hit on a collider whose layer is in the mask (triggers optionally skipped).
class QueryRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    QueryRayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* p = ColliderProxy::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return p && ((mask_ >> p->layer) & 1u) && (hitTriggers_ || !p->trigger);
    }

private:
    uint32_t mask_;
    bool hitTriggers_;
};

}  // namespace engine
