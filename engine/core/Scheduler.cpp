/*
 * Keeps two lists, timed calls sorted by due time and coroutine routines in start order, and works
 * through both in Run. Due calls go first, then the routines whose wake time has come. Calls and
 * routines may start or stop others while they run, so runningDepth_ counts the nesting: while it
 * is above zero, stopping only marks an entry. CompactRoutines later destroys the marked frames
 * and drops their entries.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kTimeTolerance = 1e-9;

}  // namespace

Scheduler::Scheduler() {
    // Room for a level's worth of timers, so that scheduling in a steady frame does not allocate.
    invokes_.reserve(256);
    routines_.reserve(256);
}

Scheduler::~Scheduler() {
    for (RoutineEntry& r : routines_) {
        if (r.handle) {
            r.handle.destroy();
        }
    }
}

void Scheduler::InsertInvoke(const InvokeEntry& entry) {
    // Sorted by due time, then by the order they were asked for.
    auto it = std::upper_bound(invokes_.begin(), invokes_.end(), entry,
                               [](const InvokeEntry& a, const InvokeEntry& b) {
                                   if (a.time != b.time) {
                                       return a.time < b.time;
                                   }
                                   return a.sequence < b.sequence;
                               });
    invokes_.insert(it, entry);
}

// Stores bare pointers to both arguments: the operation must outlive the entry, and the owner
// needs Forget before it goes away.
void Scheduler::Invoke(Component& owner, const OperationInfo& operation, double atTime,
                       double repeat) {
    InsertInvoke({&owner, &operation, atTime, repeat, nextSequence_++});
}

void Scheduler::CancelInvoke(const Component& owner) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.owner == &owner; });
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view operation) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        return e.owner == &owner && e.operation->name == operation;
    });
}

bool Scheduler::IsInvoking(const Component& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return e.owner == &owner; });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.owner == &owner && e.operation->name == operation;
    });
}

RoutineId Scheduler::Start(Component& owner, Routine::Handle handle) {
    RoutineId id = nextRoutine_++;
    routines_.push_back({&owner, handle, id, false});
    // Runs the body up to its first suspension inside this call, so a short routine may already be
    // finished when its id is returned.
    Resume(routines_.size() - 1, 0);
    if (runningDepth_ == 0) {
        CompactRoutines();
    }
    return id;
}

void Scheduler::Stop(RoutineId id) {
    for (RoutineEntry& r : routines_) {
        if (r.id == id) {
            r.stopped = true;
            routinesDirty_ = true;
        }
    }
    // The caller may be the very routine being stopped, so removal waits if anything is running.
    // An unknown or finished id matches no entry and changes nothing.
    if (runningDepth_ == 0) {
        CompactRoutines();
    }
}

void Scheduler::StopAll(const Component& owner) {
    for (RoutineEntry& r : routines_) {
        if (r.owner == &owner) {
            r.stopped = true;
            routinesDirty_ = true;
        }
    }
    if (runningDepth_ == 0) {
        CompactRoutines();
    }
}

void Scheduler::Forget(const Component& owner) {
    CancelInvoke(owner);
    StopAll(owner);
}

void Scheduler::Resume(size_t index, uint64_t /*frame*/) {
    // The frame being resumed must not be destroyed under itself, whatever the routine does.
    ++runningDepth_;
    // Copied out because the routine may call Start, which can reallocate routines_ and leave a
    // reference dangling.
    Routine::Handle handle = routines_[index].handle;
    handle.resume();
    if (handle.done()) {
        // The vector may have grown during the resume: find the entry again by index.
        routines_[index].stopped = true;
        routinesDirty_ = true;
    }
    --runningDepth_;
}

void Scheduler::CompactRoutines() {
    if (!routinesDirty_) {
        return;
    }
    routinesDirty_ = false;
    for (RoutineEntry& r : routines_) {
        if (r.stopped && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
    // A null handle now identifies exactly the entries whose frames were destroyed above.
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void Scheduler::Run(double now, uint64_t frame) {
    // Frame deltas summed in binary drift by a few ulps: 10 steps of 0.02 s must reach 0.2 s.
    now += kTimeTolerance;
    ++runningDepth_;
    while (!invokes_.empty() && invokes_.front().time <= now) {
        InvokeEntry entry = invokes_.front();
        // Taken out, and requeued if repeating, before the call, so the operation can cancel its
        // own repeat or schedule others.
        invokes_.erase(invokes_.begin());
        if (entry.repeat > 0.0) {
            InvokeEntry next = entry;
            // Counted from the due time rather than from now, so repeats do not drift and missed
            // ones catch up: due at 1.0 with repeat 0.1 and now 1.25, it is called for 1.0, 1.1
            // and 1.2, leaving 1.3 queued.
            next.time += entry.repeat;
            next.sequence = nextSequence_++;
            InsertInvoke(next);
        }
        if (!entry.owner->markedForDestroy()) {
            entry.operation->call(*entry.owner, OperationArgument{});
        }
    }
    // Routines started during this pass lie past count; Start has already given them their first
    // run, so they wait for a later pass.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        // The stopped test comes first: after Forget the owner may be gone, and its pointer must
        // not be followed.
        if (r.stopped || r.owner->markedForDestroy()) {
            continue;
        }
        Routine::promise_type& promise = r.handle.promise();
        if (promise.suspendedFrame < frame && now >= promise.wakeTime) {
            Resume(i, frame);
        }
    }
    --runningDepth_;
    CompactRoutines();
}

}  // namespace engine
