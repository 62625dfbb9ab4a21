// Whether a level's still content costs its frame anything: the sandbox with its still content
// copied over and over beyond the camera's reach, as a long level's far parts are.
#include "bench/AllocationCounter.h"
#include "bench/SandboxDriver.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

namespace {

// Argument: how many times over the still content is there (1 is the sandbox as it is).
void BM_StillContentScaling(benchmark::State& state) {
    bench::SandboxDriver sandbox(static_cast<int>(state.range(0)) - 1);
    sandbox.WarmUp();
    uint64_t allocations = bench::AllocationCount();
    for (auto _ : state) {
        sandbox.Frame();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations) /
                           static_cast<double>(state.iterations()));
    auto* physics = sandbox.runtime().FindSystem<engine::PhysicsWorld>();
    state.counters["colliders"] = physics ? physics->colliderCount() : 0;
}
BENCHMARK(BM_StillContentScaling)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
