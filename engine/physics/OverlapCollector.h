#pragma once

#include "engine/physics/ColliderProxy.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

namespace engine {

// Every collider (once each) that a query object overlaps, filtered by layer mask and trigger
// flag; Bullet reports near misses too, so only contacts at or below zero distance count.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject* self, std::vector<Collider*>& out, uint32_t mask,
                     bool hitTriggers)
        : self_(self), out_(out), first_(out.size()), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* p = ColliderProxy::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return p && ((mask_ >> p->layer) & 1u) && (hitTriggers_ || !p->trigger);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0.0f) {
            return 0;
        }
        const btCollisionObject* other =
            a->getCollisionObject() == self_ ? b->getCollisionObject() : a->getCollisionObject();
        ColliderProxy* p = ColliderProxy::Of(other);
        if (p && std::find(out_.begin() + first_, out_.end(), p->owner) == out_.end()) {
            out_.push_back(p->owner);
        }
        return 0;
    }

    int count() const { return static_cast<int>(out_.size() - first_); }

private:
    const btCollisionObject* self_;
    std::vector<Collider*>& out_;
    size_t first_;
    uint32_t mask_;
    bool hitTriggers_;
};

}  // namespace engine
