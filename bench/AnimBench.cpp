/*
 * Measures the time and heap allocations of a simulated frame for a crowd of animators and for a
 * set of particle emitters. Each benchmark declares its Runtime, fills it with objects and steps
 * it through the start-up work. Only then does it read the allocation counter, so set-up stays out
 * of allocs_per_frame. The timed loop advances the runtime by 0.02 s per iteration, and
 * ReportAllocations turns the growth of the counter into an average.
 */
#include "bench/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Runtime;

// A level-sized crowd: a looping bob of the root and a spinning child, two states to blend.
std::shared_ptr<const engine::AnimatorController> BenchController() {
    return engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "walk", "type": "bool"}],
      "states": [
        {"name": "Idle", "clip": {"length": 1, "loop": true, "tracks": [
          {"path": "", "position": [[0, 0, 0, 0], [0.5, 0, 0.2, 0], [1, 0, 0, 0]]},
          {"path": "Blade", "rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]}],
          "events": [{"time": 0.5, "function": "NoOne"}]}},
        {"name": "Walk", "clip": {"length": 0.6, "loop": true, "tracks": [
          {"path": "", "position": [[0, 0, 0, 0], [0.3, 0, 0.5, 0], [0.6, 0, 0, 0]]},
          {"path": "Blade", "rotation": [[0, 0, 0, 0], [0.6, 0, 720, 0]]},
          {"path": "Blade", "scale": [[0, 1, 1, 1], [0.6, 1.2, 1, 1]]}]}}],
      "transitions": [
        {"from": "Idle", "to": "Walk", "duration": 0.2, "conditions": [{"param": "walk", "is": true}]},
        {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [{"param": "walk", "is": false}]}]
    })"),
                                                "bench", "bench.json", "");
}

std::vector<Animator*> MakeCrowd(int count) {
    // One controller is shared by the whole crowd, so the JSON is parsed once and not once per
    // animator.
    auto controller = BenchController();
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject* root = GameObject::Create("Crab_" + std::to_string(i));
        // The child's name matches the "Blade" path in the clips, which gives their rotation and
        // scale tracks a target.
        GameObject::Create("Blade", root);
        Animator* animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        animators.push_back(animator);
    }
    return animators;
}

// Over a second of frames: every clip has looped and every missing event receiver has been
// reported (once) before the timing starts.
void WarmUp(Runtime& runtime) {
    // 60 steps of 0.02 s make 1.2 s, past the end of the 1 s Idle clip and its event at 0.5 s.
    for (int i = 0; i < 60; ++i) {
        runtime.Step(0.02);
    }
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
    // Call it after the timed loop, when the iteration count is final. The result is an average,
    // so rare allocations show as a fraction: 5 of them over 1000 frames give 0.005.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_Animators200(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    Runtime runtime;
    MakeCrowd(200);
    WarmUp(runtime);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.Step(0.02);
    }
    ReportAllocations(state, before);
    // An item is one animator in one frame, so the item rate reads as animators stepped per
    // second.
    state.SetItemsProcessed(state.iterations() * 200);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_Animators200);

// Every animator switches state every 0.4 s, so most frames blend two clips.
void BM_Animators200CrossFading(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    Runtime runtime;
    std::vector<Animator*> crowd = MakeCrowd(200);
    WarmUp(runtime);
    uint64_t before = bench::AllocationCount();
    int frame = 0;
    for (auto _ : state) {
        // The counter is raised before the test, so the first switch falls on the 20th timed
        // frame. All 200 flags flip in that same frame, and the average spreads the cost of the
        // switch over the frames between.
        if (++frame % 20 == 0) {
            for (Animator* a : crowd) {
                a->SetBool("walk", !a->GetBool("walk"));
            }
        }
        runtime.Step(0.02);
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 200);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_Animators200CrossFading);

// Twenty dust emitters at their steady count of 100 particles each.
void BM_Particles20x100(benchmark::State& state) {
    Runtime runtime;
    // Starts the random sequence from the same state on each run, so that runs can be compared.
    engine::Random::InitState(1);
    for (int i = 0; i < 20; ++i) {
        auto* system = GameObject::Create("Dust")->AddComponent<engine::ParticleSystem>();
        // 100 particles a second, each living 1 s, settle at 100 alive; the 1.2 s of WarmUp is
        // long enough to get there.
        system->rateOverTime = 100.0f;
        system->startLifetime = 1.0f;
        system->gravityModifier = 0.5f;
        system->coneAngle = 30.0f;
        system->sizeOverLifetime = 0.2f;
    }
    WarmUp(runtime);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.Step(0.02);
    }
    ReportAllocations(state, before);
    // 20 emitters of 100 particles make 2000 items a frame.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Particles20x100);

}  // namespace
