#pragma once

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsLayers.h"

#include <btBulletCollisionCommon.h>

namespace engine {

// The closest solid hit of the mover's capsule sweep. It skips the mover's own object,
// triggers, layers the mover does not collide with, and surfaces whose normal does not oppose
// the motion (the mover may always leave what it touches).
class MoverSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    MoverSweepCallback(const GameObject* self, int layer, const btVector3& from,
                       const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          self_(self),
          collidesWith_(PhysicsLayers::CollisionMask(layer)),
          direction_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* p = ColliderProxy::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return p && !p->trigger && ((collidesWith_ >> p->layer) & 1u) &&
               &p->owner->gameObject() != self_;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        if (normal.dot(direction_) >= -1e-3f) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_hitCollisionObject = result.m_hitCollisionObject;
        m_hitNormalWorld = normal;
        m_hitPointWorld = result.m_hitPointLocal;
        return result.m_hitFraction;
    }

private:
    const GameObject* self_;
    uint32_t collidesWith_;
    btVector3 direction_;
};

}  // namespace engine
