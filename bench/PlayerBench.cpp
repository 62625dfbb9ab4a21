#include "bench/AllocationCounter.h"
#include "engine/Register.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/Register.h"
#include "game/core/PlayerController.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Frames of running one way before turning back, and between jumps.
constexpr int kLeg = 60;
constexpr int kJumpEvery = 45;

// One frame of the sandbox with the player running back and forth on the run-up and jumping:
// the movement step, its contacts, the wall check and the ground probe, with the rest of the
// scene's frame around them.
void BM_PlayerStep(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
    engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::Runtime runtime;
    runtime.Adopt(engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadScene("sandbox"));
    auto* player = engine::GameObject::Find("Tirlo")->GetComponent<game::PlayerController>();
    int frame = 0;
    auto drive = [&] {
        float way = (frame / kLeg) % 2 == 0 ? 1.0f : -1.0f;
        player->On_JoystickMove({0.0f, way});
        if (frame % kJumpEvery == 0) {
            player->On_ButtonDown();
            player->On_ButtonUp();
        }
        ++frame;
        runtime.Step(kFrame);
    };
    // Warm up: every pool and buffer reaches its steady size.
    for (int i = 0; i < 4 * kLeg; ++i) {
        drive();
    }
    uint64_t allocations = bench::AllocationCount();
    for (auto _ : state) {
        drive();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations) /
                           static_cast<double>(state.iterations()));
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_PlayerStep);

}  // namespace
