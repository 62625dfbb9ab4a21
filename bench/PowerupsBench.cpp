#include "bench/AllocationCounter.h"
#include "engine/Register.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/Register.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/NitroScript.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLeg = 60;
// A bank no run of the benchmark uses up, so every frame is a steady one.
constexpr float kEndlessBank = 1.0e6f;

struct Sandbox {
    engine::Runtime runtime;
    game::PlayerController* player = nullptr;
    game::LevelDataScript* levelData = nullptr;
    game::GliderScript* glider = nullptr;
    game::NitroScript* nitro = nullptr;

    Sandbox() {
        engine::Log::SetQuiet(true);
        engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
        engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        runtime.Adopt(engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadScene("sandbox"));
        engine::GameObject* tirlo = engine::GameObject::Find("Tirlo");
        player = tirlo->GetComponent<game::PlayerController>();
        glider = tirlo->GetComponent<game::GliderScript>();
        nitro = tirlo->GetComponent<game::NitroScript>();
        levelData = engine::GameObject::Find("LevelData")->GetComponent<game::LevelDataScript>();
    }
    ~Sandbox() { engine::Log::SetQuiet(false); }

    // Warms up, then counts the heap allocations of the timed frames.
    void Measure(benchmark::State& state, const std::function<void(int)>& drive) {
        int frame = 0;
        for (; frame < 4 * kLeg; ++frame) {
            drive(frame);
            runtime.Step(kFrame);
        }
        uint64_t allocations = bench::AllocationCount();
        for (auto _ : state) {
            drive(frame++);
            runtime.Step(kFrame);
        }
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations) /
                               static_cast<double>(state.iterations()));
    }
};

// Running back and forth and gliding from every jump: the glide bank checked every physics step,
// its gauge drawn in the world and turned to the camera, the wind looping.
void BM_GlideStep(benchmark::State& state) {
    Sandbox sandbox;
    sandbox.glider->maxTimeGlider = kEndlessBank;
    sandbox.levelData->GetBonus(0);
    sandbox.Measure(state, [&](int frame) {
        float way = (frame / kLeg) % 2 == 0 ? 1.0f : -1.0f;
        sandbox.player->On_JoystickMove({0.0f, way});
        // Jump, open the wings a few frames later, let go before landing.
        switch (frame % 45) {
            case 0:
                sandbox.player->On_ButtonDown();
                sandbox.player->On_ButtonUp();
                break;
            case 8:
                sandbox.player->On_ButtonDown();
                break;
            case 30:
                sandbox.player->On_ButtonUp();
                break;
            default:
                break;
        }
    });
}
BENCHMARK(BM_GlideStep);

// The nitro rush: the throttle held while running back and forth, the burn bank checked every
// physics step, the pepper flames burning and the gauge at the feet.
void BM_NitroRushStep(benchmark::State& state) {
    Sandbox sandbox;
    sandbox.nitro->maxTimeGlider = kEndlessBank;
    sandbox.levelData->GetBonus(2);
    sandbox.player->On_ButtonDown();
    sandbox.Measure(state, [&](int frame) {
        float way = (frame / kLeg) % 2 == 0 ? 1.0f : -1.0f;
        sandbox.player->On_JoystickMove({0.0f, way});
    });
}
BENCHMARK(BM_NitroRushStep);

}  // namespace
