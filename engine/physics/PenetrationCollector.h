#pragma once

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MoverConstants.h"
#include "engine/physics/PhysicsLayers.h"

#include <btBulletCollisionCommon.h>

#include <array>

namespace engine {

// The overlaps of the mover's probe with solid colliders: per collider the deepest point, and
// the sum of the pushes that take the probe out of all of them.
class PenetrationCollector : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCollector(const btCollisionObject* probe, const GameObject* self, int layer)
        : probe_(probe), self_(self), collidesWith_(PhysicsLayers::CollisionMask(layer)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* p = ColliderProxy::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return p && !p->trigger && ((collidesWith_ >> p->layer) & 1u) &&
               &p->owner->gameObject() != self_;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        float depth = -cp.getDistance();
        if (depth <= mover::kPenetrationSlop) {
            return 0;
        }
        // The normal on B points from B towards A; turn it to point at the probe.
        bool probeIsA = a->getCollisionObject() == probe_;
        const btCollisionObject* other =
            probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        btVector3 push = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        for (int i = 0; i < count_; ++i) {
            if (entries_[i].object == other) {
                if (depth > entries_[i].depth) {
                    entries_[i].depth = depth;
                    entries_[i].push = push;
                }
                return 0;
            }
        }
        if (count_ < static_cast<int>(entries_.size())) {
            entries_[count_++] = {other, depth, push};
        }
        return 0;
    }

    int count() const { return count_; }
    btVector3 push() const {
        btVector3 total(0, 0, 0);
        for (int i = 0; i < count_; ++i) {
            total += entries_[i].push * entries_[i].depth;
        }
        return total;
    }

private:
    struct Entry {
        const btCollisionObject* object;
        float depth;
        btVector3 push;
    };
    const btCollisionObject* probe_;
    const GameObject* self_;
    uint32_t collidesWith_;
    std::array<Entry, 8> entries_{};
    int count_ = 0;
};

}  // namespace engine
