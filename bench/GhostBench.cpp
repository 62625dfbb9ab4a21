#include "bench/AllocationCounter.h"
#include "bench/ShippedContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "game/core/GhostScript.h"
#include "game/core/LevelDataScript.h"
#include "game/progress/GhostRun.h"
#include "game/progress/GhostStore.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Two minutes of a run that winds and hops, walking and jumping by turns.
game::GhostRun TwoMinuteRun() {
    game::GhostRun run;
    run.level = 1;
    run.timeMs = 120000;
    run.contentVersion = game::GhostStore::ContentVersion(1);
    std::uint8_t walk = run.AnimationIndex("walk");
    std::uint8_t jump = run.AnimationIndex("jump");
    for (std::int32_t ms = 0; ms <= run.timeMs; ms += game::GhostRun::kSampleMs) {
        float t = static_cast<float>(ms) / 1000.0f;
        game::GhostPose pose;
        pose.timeMs = ms;
        pose.position = {std::sin(t * 0.2f) * 30.0f, 1.1f + std::abs(std::sin(t * 3.0f)), t * 3.0f};
        pose.yaw = std::fmod(t * 37.0f, 360.0f);
        pose.animation = std::fmod(t, 1.0f) < 0.3f ? jump : walk;
        run.poses.push_back(pose);
    }
    run.events = {{40000, game::GhostEventKind::GliderOn},
                  {42300, game::GhostEventKind::GliderOff}};
    return run;
}

// The tutorial level with a two-minute ghost stored for it, loaded and settled.
struct GhostLevel {
    bench::ShippedContent content;
    engine::Runtime runtime;
    game::GhostScript* ghost = nullptr;

    explicit GhostLevel(bool withGhost) {
        if (withGhost) {
            game::GhostStore::Save(TwoMinuteRun(), game::GhostStore::kBest);
        }
        runtime.Adopt(engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadScene("level_1"));
        ghost = engine::GameObject::Find("Ghosts")
                    ->transform()
                    .Find("Best")
                    ->gameObject()
                    .GetComponent<game::GhostScript>();
        // The clock runs, so that the ghost moves and the standing character is recorded.
        engine::GameObject::Find("LevelData")->GetComponent<game::LevelDataScript>()->StartTimer();
        for (int i = 0; i < 120; ++i) {
            runtime.Step(kFrame);
        }
    }
};

// One ghost following its run a frame at a time: the pose looked up between two samples, the
// body placed and tilted, the animation switched when the run's changes.
void BM_GhostFollow(benchmark::State& state) {
    GhostLevel level(true);
    std::int32_t t = 0;
    for (int i = 0; i < 600; ++i) {
        level.ghost->ShowAt(t += 16);
    }
    uint64_t allocations = bench::AllocationCount();
    for (auto _ : state) {
        t = t >= 120000 ? 0 : t + 16;
        level.ghost->ShowAt(t);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GhostFollow);

// A whole frame of the tutorial's start, with the ghost racing and without: the difference is
// what one ghost costs the simulation, its recording included.
void BM_LevelFrameGhost(benchmark::State& state) {
    GhostLevel level(state.range(0) != 0);
    uint64_t allocations = bench::AllocationCount();
    for (auto _ : state) {
        level.runtime.Step(kFrame);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelFrameGhost)->Arg(0)->Arg(1);

}  // namespace
