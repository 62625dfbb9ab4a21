#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct OperationInfo;

// Timed calls by operation name and resumable routines, keyed by their component. Both run on
// game time after Update; entries stopped while the scheduler runs are removed after the pass.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component& owner, const OperationInfo& operation, double atTime, double repeat);
    void CancelInvoke(const Component& owner);
    void CancelInvoke(const Component& owner, std::string_view operation);
    bool IsInvoking(const Component& owner) const;
    bool IsInvoking(const Component& owner, std::string_view operation) const;

    RoutineId Start(Component& owner, Routine::Handle handle);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    // The owner is going away: drop its invokes and routines.
    void Forget(const Component& owner);

    // Runs the invokes that are due by `now`, then resumes the routines that are due.
    void Run(double now, uint64_t frame);

    size_t invokeCount() const { return invokes_.size(); }
    size_t routineCount() const { return routines_.size(); }

private:
    struct InvokeEntry {
        Component* owner;
        const OperationInfo* operation;
        double time;
        double repeat;
        uint64_t sequence;
    };
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        RoutineId id;
        bool stopped;
    };

    void InsertInvoke(const InvokeEntry& entry);
    void Resume(size_t index, uint64_t frame);
    void CompactRoutines();

    std::vector<InvokeEntry> invokes_;
    std::vector<RoutineEntry> routines_;
    uint64_t nextSequence_ = 1;
    RoutineId nextRoutine_ = 1;
    int runningDepth_ = 0;
    bool routinesDirty_ = false;
};

}  // namespace engine
