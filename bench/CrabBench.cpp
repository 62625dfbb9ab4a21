#include "bench/AllocationCounter.h"
#include "engine/Register.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/GreyScreenEffect.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/view/MeshRenderer.h"
#include "game/Register.h"
#include "game/core/CameraFollowScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/core/TeleportDarknessScript.h"
#include "game/level/BecomeVisibleScript.h"
#include "game/level/CrabeScript.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/NitroScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/screens/PanelRezScript.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCrabs = 30;
constexpr int kCrabLayer = 15;
// The player runs a circle of this radius around the origin, one lap in kLapFrames. Running
// (about 11 units a second) outpaces the crabs (5), so the pack trails it on an inner circle,
// close enough to keep chasing and never close enough to touch. Chasing one target, the
// crabs gather inside each other's trigger volumes: the most trigger pairs a pack can make.
constexpr float kRouteRadius = 8.0f;
constexpr int kLapFrames = 280;
// Crabs start in two rings round the route's centre, off the player's path: each wakes when
// the player first comes within its detection distance, in the first lap.
constexpr int kInnerCrabs = 12;
constexpr float kInnerRing = 2.0f;
constexpr float kOuterRing = 3.5f;
// A crab's origin, its box resting on the floor.
constexpr float kCrabHeight = 0.3f;
// Scenery well outside the route: walls around the play area and crates on the floor.
constexpr float kWallDistance = 60.0f;
constexpr int kCrates = 40;

// A level built in code: a floor, walls and scattered crates, the level's partners, the player
// running its route and a pack of crabs chasing it.
class CrabLevel {
public:
    CrabLevel() {
        Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
        for (int side = 0; side < 4; ++side) {
            float a = glm::half_pi<float>() * static_cast<float>(side);
            glm::vec3 centre(std::sin(a) * kWallDistance, 3.0f, std::cos(a) * kWallDistance);
            Box("Wall", centre, {120, 6, 1}, {0, glm::degrees(a), 0}, 8);
        }
        for (int i = 0; i < kCrates; ++i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / kCrates;
            float r = 25.0f + static_cast<float>(i % 5) * 6.0f;
            Box("Crate", {std::sin(a) * r, 0.5f, std::cos(a) * r}, {1, 1, 1}, {0, 0, 0}, 18);
        }
        BuildPartners();
        runtime.Adopt(std::move(staged_));
        staged_.clear();
        auto crabAnim = engine::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"parameters": [{"name": "attack", "type": "bool"},
                                                     {"name": "die", "type": "bool"}],
                                      "states": [{"name": "Idle"}, {"name": "Attack"},
                                                 {"name": "Hit"}, {"name": "Winning_Pose"}]})"),
            "crab", "crab.json", GLUBBARA_CONTENT_DIR);
        for (int i = 0; i < kCrabs; ++i) {
            const bool inner = i < kInnerCrabs;
            const int slot = inner ? i : i - kInnerCrabs;
            const int count = inner ? kInnerCrabs : kCrabs - kInnerCrabs;
            float a = glm::two_pi<float>() * static_cast<float>(slot) / static_cast<float>(count);
            float r = inner ? kInnerRing : kOuterRing;
            crabs.push_back(AddCrab({std::sin(a) * r, kCrabHeight, std::cos(a) * r}, crabAnim));
        }
    }

    // One frame of the route: the stick turns the player round the circle.
    void Step() {
        float a = glm::two_pi<float>() * static_cast<float>(frame_ % kLapFrames) / kLapFrames;
        // The circle's tangent, in stick space (x, z).
        player->On_JoystickMove({std::cos(a), -std::sin(a)});
        ++frame_;
        runtime.Step(kFrame);
    }

    int Chasing() const {
        int count = 0;
        for (const game::CrabeScript* crab : crabs) {
            count += crab->curr_state == game::CrabeScript::state::attack ? 1 : 0;
        }
        return count;
    }

    engine::Runtime runtime;
    game::PlayerController* player = nullptr;
    std::vector<game::CrabeScript*> crabs;

private:
    // The route's point at angle 0, where its tangent (the first push of the stick) is +x.
    const glm::vec3 kStart{0.0f, 0.0f, kRouteRadius};

    void Box(const char* name, const glm::vec3& position, const glm::vec3& size,
             const glm::vec3& euler = glm::vec3(0.0f), int layer = 0) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        o->AddComponent<engine::BoxCollider>()->size = size;
    }

    engine::GameObject* Stage(const char* name, engine::GameObject* parent = nullptr) {
        auto object = std::make_unique<engine::GameObject>(name);
        engine::GameObject* raw = object.get();
        if (parent) {
            raw->transform().SetParent(&parent->transform(), false);
        }
        staged_.push_back(std::move(object));
        return raw;
    }
    engine::ParticleSystem* Effect(const char* name, engine::GameObject* parent) {
        auto* fx = Stage(name, parent)->AddComponent<engine::ParticleSystem>();
        fx->playOnAwake = false;
        return fx;
    }

    // What the player finds by name in a level, and the player itself.
    void BuildPartners() {
        Stage("Missions")->AddComponent<game::MissionsLevelScript>();
        Stage("Boost")->AddComponent<game::BoostScript>();
        Stage("Panel_rez")->AddComponent<game::PanelRezScript>();
        Stage("portal")->AddComponent<game::TeleportDarknessScript>();
        Effect("particles_speed", nullptr);
        Effect("speedCanon", nullptr);
        Stage("Respawn")->transform().SetPosition(kStart + glm::vec3(0, 1.2f, 0));
        engine::GameObject* camera = Stage("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<game::CameraFollowScript>();
        camera->AddComponent<engine::GreyScreenEffect>()->SetEnabled(false);

        engine::GameObject* body = Stage("Tirlo");
        body->SetTag("Player");
        body->transform().SetPosition(kStart + glm::vec3(0, 1.083f, 0));
        body->AddComponent<engine::CharacterController>();
        body->AddComponent<game::GliderScript>();
        body->AddComponent<game::GrounderScript>();
        body->AddComponent<game::NitroScript>();
        auto* anim = body->AddComponent<engine::Animator>();
        anim->controller = {"tirlo",
                            engine::AnimatorController::Load(GLUBBARA_CONTENT_DIR, "tirlo")};
        engine::GameObject* model = Stage("tirlo", body);
        auto* mesh = Stage("body", model)->AddComponent<engine::MeshRenderer>();
        player = body->AddComponent<game::PlayerController>();
        player->animator = anim;
        player->tirlo = model;
        player->meshBody = mesh;
        player->move_particles = Effect("move_particles", body);
        player->ground_particles = Effect("ground_particles", body);
        player->particlesStartJump = Effect("particlesStartJump", body);

        Stage("LevelData")->AddComponent<game::LevelDataScript>()->level = 3;
    }

    // As a crab prefab would be: a kinematic body, a solid box, a trigger sphere, an animator,
    // a mesh that reports its visibility, and its chase and sleep effects.
    game::CrabeScript* AddCrab(const glm::vec3& position,
                               const std::shared_ptr<const engine::AnimatorController>& anim) {
        engine::GameObject* crab = engine::GameObject::Create("Crab");
        crab->SetLayer(kCrabLayer);
        crab->transform().SetPosition(position);
        auto* body = crab->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        crab->AddComponent<engine::BoxCollider>()->size = {1.0f, 0.6f, 1.0f};
        auto* volume = crab->AddComponent<engine::SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 0.8f;
        auto* animator = crab->AddComponent<engine::Animator>();
        animator->SetController(anim);
        engine::GameObject* model = engine::GameObject::Create("crab_mesh", crab);
        auto* mesh = model->AddComponent<engine::MeshRenderer>();
        auto* script = crab->AddComponent<game::CrabeScript>();
        script->animator = animator;
        script->rend = mesh;
        auto* chase = engine::GameObject::Create("move_particles", crab)
                          ->AddComponent<engine::ParticleSystem>();
        chase->playOnAwake = false;
        script->move_particles = chase;
        auto* sleep = engine::GameObject::Create("sleep_particles", crab)
                          ->AddComponent<engine::ParticleSystem>();
        sleep->playOnAwake = false;
        script->sleep_particles = sleep;
        model->AddComponent<game::BecomeVisibleScript>()->crabeScript = script;
        return script;
    }

    int frame_ = 0;
    std::vector<std::unique_ptr<engine::GameObject>> staged_;
};

// One frame of a level with thirty crabs chasing the running player: their physics steps, the
// kinematic moves and turns, the trigger checks, the animators and effects, with the player's
// own frame around them.
void BM_CrabsChase(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
    engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    CrabLevel level;
    // Warm up: two laps, so every pool and buffer reaches its steady size.
    for (int i = 0; i < 2 * kLapFrames; ++i) {
        level.Step();
    }
    if (level.player->dead || level.Chasing() != kCrabs) {
        state.SkipWithError("the pack is not chasing a living player");
        engine::Log::SetQuiet(false);
        return;
    }
    uint64_t allocations = bench::AllocationCount();
    for (auto _ : state) {
        level.Step();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations) /
                           static_cast<double>(state.iterations()));
    if (level.player->dead || level.Chasing() != kCrabs) {
        state.SkipWithError("the pack stopped chasing during the run");
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_CrabsChase);

}  // namespace
