/*
 * Times single frames of whole levels played from input scripts, with the level number as the
 * benchmark's argument. RoutePlay loads a scene and its route, and the timed loop steps the
 * runtime one frame per iteration. Once the clock reaches the route's last frame, the level is
 * loaded again with the timer paused, and play goes on from the start.
 */
#include "bench/AllocationCounter.h"
#include "bench/ShippedContent.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A level played by its main bot route, over and over: every frame of the run counts once, from
// the start line through its crabs, traps and power-ups to the finish.
struct RoutePlay {
    // Declared before the runtime, so it is constructed first and destroyed after it.
    bench::ShippedContent content;
    engine::Runtime runtime;
    std::string scene;
    engine::InputScript route;
    uint64_t end = 0;

    explicit RoutePlay(int level) : scene(fmt::format("level_{}", level)) {
        route = engine::InputScript::Load(
            fmt::format("{}/input/level_{}.json", GLUBBARA_CONTENT_DIR, level));
        Restart();
    }
    void Restart() {
        // Seeded before the scene loads, so each pass begins from the same random state.
        engine::Random::InitState(1);
        runtime.scenes().LoadNow(scene);
        engine::InputScript shifted;
        // The runtime outlives a restart, so its frame count need not be zero here. Route frames
        // are shifted by it: with a start of 500, an action at frame 30 is set for frame 530.
        const uint64_t start = runtime.clock().frameCount;
        // The action is taken by value, so the shift leaves the route itself unchanged for the
        // next restart.
        for (engine::InputScript::Action action : route.actions()) {
            action.frame += start;
            shifted.Add(action);
        }
        end = start + route.lastFrame();
        runtime.GetOrCreateSystem<engine::InputSystem>().SetScript(std::move(shifted));
    }
};

void BM_LevelRouteFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string file = fmt::format("{}/input/level_{}.json", GLUBBARA_CONTENT_DIR, level);
    // Checked before RoutePlay is built, because its constructor loads this same file.
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("the level has no main route");
        return;
    }
    RoutePlay play(level);
    uint64_t allocations = bench::AllocationCount();
    for (auto _ : state) {
        if (play.runtime.clock().frameCount >= play.end) {
            state.PauseTiming();
            play.Restart();
            state.ResumeTiming();
        }
        play.runtime.Step(kFrame);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelRouteFrame)->DenseRange(1, 16)->Unit(benchmark::kMicrosecond);

}  // namespace
