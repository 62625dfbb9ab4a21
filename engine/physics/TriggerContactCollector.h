/*
 * Gathers, through Bullet's contact test, the distinct colliders that overlap one given collider
 * and form a trigger pair with it. The filter rejects unsuitable candidates first, then each
 * touching contact adds its other side to the caller's list, which must outlive the collector.
 */
#pragma once

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PairFilter.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

namespace engine {

// The trigger pairs one collider is in where it stands now (used after a mover's Move).
class TriggerContactCollector : public btCollisionWorld::ContactResultCallback {
public:
    TriggerContactCollector(const ColliderProxy& self, std::vector<ColliderProxy*>& out)
        : self_(self), out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* p = ColliderProxy::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return p && p != &self_ && (p->trigger || self_.trigger) && PairQualifies(self_, *p);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are merely close; a zero or positive distance is no
        // overlap.
        if (cp.getDistance() >= 0.0f) {
            return 0;
        }
        // Self can arrive as either side of the contact.
        const btCollisionObject* other = a->getCollisionObject() == self_.object.get()
                                             ? b->getCollisionObject()
                                             : a->getCollisionObject();
        ColliderProxy* p = ColliderProxy::Of(other);
        // One pair can report several contact points.
        if (p && std::find(out_.begin(), out_.end(), p) == out_.end()) {
            out_.push_back(p);
        }
        return 0;
    }

private:
    const ColliderProxy& self_;
    std::vector<ColliderProxy*>& out_;
};

}  // namespace engine
