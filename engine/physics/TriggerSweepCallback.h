#pragma once

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PairFilter.h"

#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine {

// Every trigger pair that a moving collider's shape passes through on its way (not only the
// closest hit), for kinematic bodies moved by MovePosition.
class TriggerSweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    TriggerSweepCallback(const ColliderProxy& mover, std::vector<ColliderProxy*>& out)
        : mover_(mover), out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* p = ColliderProxy::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return p && p != &mover_ && (p->trigger || mover_.trigger) && PairQualifies(mover_, *p);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        if (ColliderProxy* p = ColliderProxy::Of(result.m_hitCollisionObject)) {
            out_.push_back(p);
        }
        // Keep the whole sweep: every hit matters, not the nearest.
        return m_closestHitFraction;
    }

private:
    const ColliderProxy& mover_;
    std::vector<ColliderProxy*>& out_;
};

}  // namespace engine
