#pragma once

#include "engine/core/Ref.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
struct ColliderProxy;

// The trigger pairs in contact, and the enter and exit events that their changes make. Pairs
// are keyed by the colliders' creation order, so events come out in the same order every run.
class TriggerTracker {
public:
    struct Pair {
        ColliderProxy* a;  // the lower id
        ColliderProxy* b;
        // Both ids, kept here: the step sorts and searches thousands of pairs.
        uint64_t id;

        uint64_t key() const { return id; }
        bool operator<(const Pair& o) const { return key() < o.key(); }
        bool operator==(const Pair& o) const { return key() == o.key(); }
        bool Has(const ColliderProxy* p) const { return a == p || b == p; }
    };
    static Pair MakePair(ColliderProxy* x, ColliderProxy* y);

    TriggerTracker();

    // After a step: the broadphase's trigger pairs tested afresh, diffed against the last
    // step; `swept` pairs (crossed within the step) that were in contact at neither end get an
    // enter and an exit. Dispatches the events.
    void Step(btCollisionWorld& world, std::vector<Pair>& swept);
    // After a mover's Move: its pairs only, from the triggers it now overlaps.
    void UpdateFor(ColliderProxy& self, const std::vector<ColliderProxy*>& overlapping);
    // A collider left the world: its pairs end with no exit.
    void Forget(const ColliderProxy* p);

private:
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        bool enter;
    };
    // Queues the pairs of sorted `from` that sorted `in` lacks.
    void QueueMissing(const std::vector<Pair>& from, const std::vector<Pair>& in, bool enter);
    void Queue(const Pair& pair, bool enter);
    void Dispatch();

    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> scratch_;
    // The touching pairs of the last step in Bullet's order, and whether `pairs_` is still
    // exactly what that step left (no mover update or removal changed it since).
    std::vector<Pair> lastOrder_;
    bool pairsFromLastStep_ = false;
    std::vector<Event> events_;
    std::vector<std::vector<Event>> spareBatches_;
};

// Trigger pairs get no narrow phase in Bullet's step (the tracker tests them itself); Bullet's
// persistent manifolds keep stale points between objects that never respond to each other.
void SkipTriggerPairsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info);

}  // namespace engine
