/*
 * Measures the physics layer in a generated level: character moves, bare Bullet sweeps, short and
 * long rays, sphere overlaps and full fixed steps. Each benchmark builds its own Level, which
 * places the scenery and lets it settle before anything is timed. Query points are drawn from the
 * level's generator ahead of the loop, so making random numbers is not part of the cost. Most
 * benchmarks also report allocations per operation, where one operation is one iteration of the
 * loop.
 */
#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MoverSweepCallback.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::CharacterController;
using engine::GameObject;
using engine::Physics;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Runtime;

// The floor spans 120 by 120 units, from -60 to 60 on x and z. The placement ranges and the ends
// of the walking lane are derived from this value too.
constexpr float kLevelHalfSize = 60.0f;

// A level-sized world: a floor, 500 static boxes (walls, ledges, crates) and 100 triggers
// (pick-ups and zones), all placed from one seed.
struct Level {
    Runtime runtime;
    // Shared by the constructor and RandomPoint. Adding or removing a draw changes the values of
    // all later ones, and with them the layout and the query points, so timings from before and
    // after are no longer comparable.
    std::mt19937 random{1234};

    Level() {
        GameObject* floor = GameObject::Create("Floor");
        // The floor is 1 unit thick and centred at -0.5, which puts its top at y = 0.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {2 * kLevelHalfSize, 1, 2 * kLevelHalfSize};
        std::uniform_real_distribution<float> where(-kLevelHalfSize + 2, kLevelHalfSize - 2);
        std::uniform_real_distribution<float> extent(0.5f, 3.0f);
        GameObject* statics = GameObject::Create("Statics");
        // With the floor, these 499 make 500 static boxes.
        for (int i = 0; i < 499; ++i) {
            GameObject* box = GameObject::Create("Box", statics);
            glm::vec3 size(extent(random), extent(random), extent(random));
            // Half the height as y rests the box on the floor; x and z stay at least 2 units
            // inside the floor's edge, from -58 to 58.
            glm::vec3 at(where(random), size.y * 0.5f, where(random));
            // Keep a corridor along z = 0 open for the walking capsule.
            if (std::abs(at.z) < 0.5f * size.z + 1.0f) {
                // Pushes the box away from the lane on the side it is already on. A box 2 units
                // deep at z = -1.5 is closer than its limit of 2, so it goes to -5.5 and its near
                // face to -4.5. Even a 3 unit box at z = 0 ends with its near face at 2.5.
                at.z += at.z < 0.0f ? -4.0f : 4.0f;
            }
            box->transform().SetPosition(at);
            box->AddComponent<BoxCollider>()->size = size;
        }
        for (int i = 0; i < 100; ++i) {
            GameObject* zone = GameObject::Create("Trigger");
            zone->transform().SetPosition({where(random), 1.0f, where(random)});
            auto* collider = zone->AddComponent<BoxCollider>();
            collider->size = glm::vec3(1.5f);
            collider->isTrigger = true;
        }
        // A level that has been running a while: its unmoved colliders have gone quiet.
        for (int frame = 0; frame < 300; ++frame) {
            runtime.Step(0.02);
        }
    }

    // Uses the same x and z range as the scenery, so a point may lie inside a box.
    glm::vec3 RandomPoint(float y) {
        std::uniform_real_distribution<float> where(-kLevelHalfSize + 2, kLevelHalfSize - 2);
        return {where(random), y, where(random)};
    }
};

void ReportAllocations(benchmark::State& state, uint64_t before) {
    uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
}

// A walking capsule, wrapping around a lane of open floor so every Move does the same work.
void BM_CharacterMove(benchmark::State& state) {
    Level level;
    GameObject* player = GameObject::Create("Tirlo");
    player->transform().SetPosition({-kLevelHalfSize + 1, 1.1f, 0});
    auto* mover = player->AddComponent<CharacterController>();
    // Gives the new controller one frame in the running level before its Moves are timed.
    level.runtime.Step(0.02);
    // One 0.02 s frame at 6 units a second: 0.12 forward, and about 0.004 down, the fall that
    // gravity adds in one frame. The lane from x = -59 to 59 takes about 980 unblocked moves.
    glm::vec3 step(6.0f * 0.02f, -9.81f * 0.02f * 0.02f, 0.0f);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        mover->Move(step);
        if (player->transform().position().x > kLevelHalfSize - 1) {
            player->transform().SetPosition({-kLevelHalfSize + 1, 1.1f, 0});
        }
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CharacterMove);

// The raw Bullet sweep of one Move pass: the same capsule, the same distance, no solver.
void BM_BareSweep(benchmark::State& state) {
    Level level;
    btCollisionWorld& world = PhysicsWorld::Current().bullet();
    // Bullet's capsule height is the distance between the centres of its two end spheres, so the
    // full height is 1 + 2 * 0.58 = 2.16. Centred at y = 1.1, the capsule starts 0.02 above the
    // floor.
    btCapsuleShape capsule(0.5f + 0.08f, 1.0f);
    glm::vec3 from(-kLevelHalfSize + 1, 1.1f, 0);
    btVector3 delta(6.0f * 0.02f, -9.81f * 0.02f * 0.02f, 0.0f);
    for (auto _ : state) {
        btTransform a(btQuaternion::getIdentity(), engine::ToBt(from));
        btTransform b(btQuaternion::getIdentity(), a.getOrigin() + delta);
        // Made anew for each sweep: the callback keeps the closest hit fraction found so far, and
        // a reused one would make the next sweep ignore hits farther than the old one.
        btCollisionWorld::ClosestConvexResultCallback callback(a.getOrigin(), b.getOrigin());
        world.convexSweepTest(&capsule, a, b, callback, 0.0f);
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
        // Only x carries over to the next sweep. The height stays at 1.1, so the small drop in
        // delta does not add up.
        from.x += delta.x();
        if (from.x > kLevelHalfSize - 1) {
            from.x = -kLevelHalfSize + 1;
        }
    }
}
BENCHMARK(BM_BareSweep);

// The game's own rays: 2 units straight down (ground and crate checks) and 1 unit along the
// facing (the wall check), in turn.
void BM_Raycast(benchmark::State& state) {
    Level level;
    std::vector<glm::vec3> origins;
    for (int i = 0; i < 256; ++i) {
        origins.push_back(level.RandomPoint(1.0f));
    }
    size_t i = 0;
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        // The mask wraps the index round the 256 origins, so 256 reads origin 0 again; it works
        // because the count is a power of two.
        const glm::vec3& o = origins[i & 255];
        // Odd turns look down, even ones forward. As 256 is even, an origin gets the same kind of
        // ray on every pass. The forward direction has length 1, since 0.36 + 0.64 = 1.
        auto hit = (i & 1) ? Physics::Raycast(o, {0, -1, 0}, 2.0f)
                           : Physics::Raycast(o, {0.6f, 0, 0.8f}, 1.0f);
        ++i;
        benchmark::DoNotOptimize(hit);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Raycast);

// Long rays across the level (10 units, nearly flat), for comparison.
void BM_RaycastLong(benchmark::State& state) {
    Level level;
    std::vector<glm::vec3> origins;
    for (int i = 0; i < 256; ++i) {
        origins.push_back(level.RandomPoint(1.0f));
    }
    size_t i = 0;
    for (auto _ : state) {
        // The ray drops about 1 unit over its 10, so from y = 1 it ends close to the floor's
        // surface.
        auto hit = Physics::Raycast(origins[i++ & 255], {0.7f, -0.1f, 0.7f}, 10.0f);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastLong);

void BM_OverlapSphere(benchmark::State& state) {
    Level level;
    std::vector<glm::vec3> centres;
    for (int i = 0; i < 256; ++i) {
        centres.push_back(level.RandomPoint(1.0f));
    }
    std::vector<engine::Collider*> found;
    // Room for 64 results is set aside before the counter is read, so growing the vector up to
    // that size does not count against the query.
    found.reserve(64);
    size_t i = 0;
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        int n = Physics::OverlapSphereNonAlloc(centres[i++ & 255], 2.0f, found);
        benchmark::DoNotOptimize(n);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_OverlapSphere);

// One physics step with 50 kinematic bodies on MovePosition circuits, 10 dynamic bodies
// tumbling about, and the trigger pairs of them all diffed and dispatched.
void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    std::vector<Rigidbody*> kinematic;
    std::vector<glm::vec3> anchors;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = GameObject::Create("Kinematic");
        glm::vec3 p = level.RandomPoint(1.0f);
        o->transform().SetPosition(p);
        o->AddComponent<BoxCollider>();
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        kinematic.push_back(rb);
        anchors.push_back(p);
    }
    std::vector<Rigidbody*> dynamic;
    for (int i = 0; i < 10; ++i) {
        GameObject* o = GameObject::Create("Dynamic");
        // Starts well above the floor, so the bodies fall and collide once stepping begins.
        o->transform().SetPosition(level.RandomPoint(4.0f));
        o->AddComponent<engine::SphereCollider>();
        dynamic.push_back(o->AddComponent<Rigidbody>());
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    int frame = 0;
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        float t = static_cast<float>(frame++) * 0.02f;
        for (size_t k = 0; k < kinematic.size(); ++k) {
            // The index shifts the phase, so the bodies are spread round their circles. At radius
            // 3 and one radian a second, a body's target moves about 0.06 units per step.
            float phase = t + static_cast<float>(k);
            kinematic[k]->MovePosition(
                anchors[k] + glm::vec3(3.0f * std::sin(phase), 0, 3.0f * std::cos(phase)));
        }
        // The frame counter has already been raised, so the first push comes on the 100th step and
        // then every 2 s of simulated time.
        if (frame % 100 == 0) {
            // Keep the dynamic bodies awake and moving.
            for (Rigidbody* rb : dynamic) {
                rb->SetVelocity({2, 5, 1});
            }
        }
        // Stepped directly and not through Runtime::Step, so the rest of a frame's work stays out
        // of the measurement. The targets set above must come first, so that this step can use
        // them.
        world.FixedStep(0.02f);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PhysicsStep);

}  // namespace
