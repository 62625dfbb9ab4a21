#include "bench/AllocationCounter.h"
#include "bench/SandboxDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MoverSweepCallback.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>

namespace {

// Bare sweeps timed to set the frame against.
constexpr int kBareRounds = 4000;

// One sweep of the player's capsule as its step issues them, straight on Bullet with the same
// filter and none of the engine around it: a frame's run along the floor from where the
// player stands. Nanoseconds per sweep.
double BareSweepNs(engine::PhysicsWorld& world, engine::CharacterController& mover) {
    btCollisionWorld& bullet = world.bullet();
    const engine::GameObject* self = &mover.gameObject();
    float r = mover.radius + mover.skinWidth;
    btCapsuleShape capsule(r, mover.height + 2.0f * mover.skinWidth - 2.0f * r);
    btVector3 at = engine::ToBt(mover.transform().TransformPoint(mover.center));
    // A run of 6 m/s for 1/60 s, pressed into the floor by a frame of gravity.
    btVector3 run(0.0f, -0.003f, 0.1f);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBareRounds; ++i) {
        btTransform a(btQuaternion::getIdentity(), at);
        btTransform b(btQuaternion::getIdentity(), at + run);
        engine::MoverSweepCallback callback(self, self->layer(), a.getOrigin(), b.getOrigin());
        bullet.convexSweepTest(&capsule, a, b, callback, 0.0f);
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
               .count() /
           kBareRounds;
}

// One frame of the sandbox with the player running back and forth on the run-up and jumping:
// the movement step, its contacts, the wall check and the ground probe, with the rest of the
// scene's frame around them. The counters say which queries a frame issued, and how many
// times over the frame costs the bare sweeps it issued (times_bare).
void BM_PlayerStep(benchmark::State& state) {
    bench::SandboxDriver sandbox;
    sandbox.WarmUp();
    auto* physics = sandbox.runtime().FindSystem<engine::PhysicsWorld>();
    engine::PhysicsQueryCounts before = physics->queryCounts();
    uint64_t allocations = bench::AllocationCount();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        sandbox.Frame();
    }
    double frameNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations) / frames);
    const engine::PhysicsQueryCounts& after = physics->queryCounts();
    double sweeps = static_cast<double>(after.sweeps - before.sweeps) / frames;
    double contacts = static_cast<double>(after.contactTests - before.contactTests) / frames;
    double rays = static_cast<double>(after.rays - before.rays) / frames;
    state.counters["sweeps"] = sweeps;
    state.counters["contact_tests"] = contacts;
    state.counters["rays"] = rays;
    auto* mover = engine::GameObject::Find("Tirlo")->GetComponent<engine::CharacterController>();
    double bareNs = BareSweepNs(*physics, *mover) * sweeps;
    state.counters["bare_sweeps_ns"] = bareNs;
    state.counters["times_bare"] = bareNs > 0.0 ? frameNs / bareNs : 0.0;
}
BENCHMARK(BM_PlayerStep);

}  // namespace
