#include "engine/physics/TriggerTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PrimitiveOverlap.h"
#include "engine/physics/TouchCallback.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

void Deliver(Collider& self, Collider& other, bool enter) {
    GameObject& object = self.gameObject();
    if (!object.activeInHierarchy() || object.markedForDestroy()) {
        return;
    }
    // Disabled components hear it too: an arming switch is theirs to test. Callbacks may add
    // components, so walk by index.
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->markedForDestroy()) {
            continue;
        }
        if (enter) {
            c->OnTriggerEnter(other);
        } else {
            c->OnTriggerExit(other);
        }
    }
}

bool Contains(const std::vector<TriggerTracker::Pair>& sorted, const TriggerTracker::Pair& p) {
    return std::binary_search(sorted.begin(), sorted.end(), p);
}

}  // namespace

TriggerTracker::Pair TriggerTracker::MakePair(ColliderProxy* x, ColliderProxy* y) {
    if (y->id < x->id) {
        std::swap(x, y);
    }
    return Pair{x, y, (static_cast<uint64_t>(x->id) << 32) | y->id};
}

TriggerTracker::TriggerTracker() {
    pairs_.reserve(128);
    scratch_.reserve(128);
}

void TriggerTracker::Step(btCollisionWorld& world, std::vector<Pair>& swept) {
    scratch_.clear();
    btOverlappingPairCache* cache = world.getPairCache();
    int count = cache->getNumOverlappingPairs();
    btBroadphasePair* array = cache->getOverlappingPairArrayPtr();
    for (int i = 0; i < count; ++i) {
        auto* oa = static_cast<btCollisionObject*>(array[i].m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(array[i].m_pProxy1->m_clientObject);
        ColliderProxy* a = ColliderProxy::Of(oa);
        ColliderProxy* b = ColliderProxy::Of(ob);
        if (!a || !b || (!a->trigger && !b->trigger)) {
            continue;
        }
        bool touching = false;
        if (std::optional<bool> quick = PrimitiveOverlap(*oa, *ob)) {
            touching = *quick;
        } else {
            TouchCallback touch;
            world.contactPairTest(oa, ob, touch);
            touching = touch.touching;
        }
        if (touching) {
            scratch_.push_back(MakePair(a, b));
        }
    }
    // Bullet keeps its pairs in place from step to step: when the touching pairs come in the
    // same order as in the last step and nothing has changed the contacts since, none began
    // or ended, and the sort and the diff are spared.
    const bool unchanged = pairsFromLastStep_ && scratch_ == lastOrder_;
    if (!unchanged) {
        lastOrder_.assign(scratch_.begin(), scratch_.end());
        std::sort(scratch_.begin(), scratch_.end());
        scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
        // Both lists are sorted: one walk each finds the pairs that ended, then those that began.
        QueueMissing(pairs_, scratch_, false);
        QueueMissing(scratch_, pairs_, true);
    }
    std::sort(swept.begin(), swept.end());
    swept.erase(std::unique(swept.begin(), swept.end()), swept.end());
    for (const Pair& passed : swept) {
        if (!Contains(pairs_, passed) && (unchanged || !Contains(scratch_, passed))) {
            Queue(passed, true);
            Queue(passed, false);
        }
    }
    swept.clear();
    if (!unchanged) {
        pairs_.swap(scratch_);
    }
    pairsFromLastStep_ = true;
    Dispatch();
}

void TriggerTracker::UpdateFor(ColliderProxy& self,
                               const std::vector<ColliderProxy*>& overlapping) {
    scratch_.clear();
    for (ColliderProxy* other : overlapping) {
        scratch_.push_back(MakePair(&self, other));
    }
    std::sort(scratch_.begin(), scratch_.end());
    const size_t queuedBefore = events_.size();
    for (const Pair& old : pairs_) {
        if (old.Has(&self) && !Contains(scratch_, old)) {
            Queue(old, false);
        }
    }
    for (const Pair& now : scratch_) {
        if (!Contains(pairs_, now)) {
            Queue(now, true);
        }
    }
    // No event: the mover's pairs are the ones already listed.
    if (events_.size() != queuedBefore) {
        std::erase_if(pairs_, [&self](const Pair& pair) { return pair.Has(&self); });
        pairs_.insert(pairs_.end(), scratch_.begin(), scratch_.end());
        std::sort(pairs_.begin(), pairs_.end());
        pairsFromLastStep_ = false;
    }
    Dispatch();
}

void TriggerTracker::Forget(const ColliderProxy* p) {
    if (std::erase_if(pairs_, [p](const Pair& pair) { return pair.Has(p); }) > 0) {
        pairsFromLastStep_ = false;
    }
}

void TriggerTracker::QueueMissing(const std::vector<Pair>& from, const std::vector<Pair>& in,
                                  bool enter) {
    auto other = in.begin();
    for (const Pair& pair : from) {
        while (other != in.end() && *other < pair) {
            ++other;
        }
        if (other == in.end() || !(*other == pair)) {
            Queue(pair, enter);
        }
    }
}

void TriggerTracker::Queue(const Pair& pair, bool enter) {
    events_.push_back({Ref<Collider>(pair.a->owner), Ref<Collider>(pair.b->owner), enter});
}

void TriggerTracker::Dispatch() {
    if (events_.empty()) {
        return;
    }
    // Handlers may move movers whose own events dispatch inside this loop, so each dispatch
    // takes its own batch; batches are kept for reuse so that a steady frame does not allocate.
    std::vector<Event> batch;
    if (!spareBatches_.empty()) {
        batch = std::move(spareBatches_.back());
        spareBatches_.pop_back();
    }
    batch.swap(events_);
    for (const Event& e : batch) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || !a->inWorld() || !b->inWorld()) {
            continue;  // left the world meanwhile: no more events for it
        }
        Deliver(*a, *b, e.enter);
        if (a->inWorld() && b->inWorld()) {
            Deliver(*b, *a, e.enter);
        }
    }
    batch.clear();
    spareBatches_.push_back(std::move(batch));
}

void SkipTriggerPairsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info) {
    auto* a = ColliderProxy::Of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    auto* b = ColliderProxy::Of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (a && b && (a->trigger || b->trigger)) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace engine
