/*
 * Steps particle systems through a hand-driven Runtime and checks how many particles live, where
 * they are and when a system counts as over. The first fixture seeds Random and builds quiet
 * systems, so that each test turns on just the emission, motion or stop behaviour it measures.
 * Expected counts follow from rate, lifetime and elapsed time, with tolerances for frame steps.
 * The second fixture adds a content folder of test effects and follows spawned objects until they
 * are destroyed, watching them through Ref handles.
 */
#include "AnimTestSupport.h"

#include "engine/anim/AutoDestroy.h"
#include "engine/anim/EffectSpawner.h"
#include "engine/anim/ParticleSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Register.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using test::Advance;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterOnce(RegisterAnimTypes);
        Random::InitState(7);
    }

    // A system that does nothing until told: no play on enable, no spread, no motion.
    ParticleSystem* MakeSystem(const char* name = "Effect") {
        GameObject* object = GameObject::Create(name);
        // Inactive while it is set up: a component added to an active object could start playing
        // before playOnAwake is turned off.
        object->SetActive(false);
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->startSpeed = 0.0f;
        system->startLifetime = 1.0f;
        system->rateOverTime = 10.0f;
        object->SetActive(true);
        return system;
    }

    Runtime runtime;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndTheEmissionSwitchHoldsItBack) {
    ParticleSystem* system = MakeSystem();
    EXPECT_FALSE(system->isPlaying());
    system->Play();
    Advance(runtime, 0.5);
    // 10 per second for 0.5 s gives 5; one either way allows for where the frames fall.
    EXPECT_NEAR(system->particleCount(), 5, 1);
    Advance(runtime, 1.5);
    EXPECT_NEAR(system->particleCount(), 10, 1) << "rate x lifetime once steady";

    system->emissionEnabled = false;
    // Just over the 1 s lifetime, so even a particle emitted right before the switch is gone.
    Advance(runtime, 1.02);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying()) << "the switch stops emission, not the system";
    system->emissionEnabled = true;
    Advance(runtime, 0.3);
    EXPECT_NEAR(system->particleCount(), 3, 1);

    system->rateOverTime = 1000.0f;
    system->maxParticles = 12;
    Advance(runtime, 0.2);
    // 1000 per second for 0.2 s would add 200, so the cap decides the count.
    EXPECT_EQ(system->particleCount(), 12);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutWhileClearRemovesThem) {
    ParticleSystem* system = MakeSystem();
    system->Play();
    Advance(runtime, 0.5);
    const int out = system->particleCount();
    ASSERT_GT(out, 0);

    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->IsAlive());
    // The oldest particle is about 0.5 s old at the stop and 0.7 s old after this, still short of
    // its 1 s lifetime. The next advance takes even the youngest past it.
    Advance(runtime, 0.2);
    EXPECT_EQ(system->particleCount(), out) << "no new ones, none of the young ones died yet";
    Advance(runtime, 1.0);
    EXPECT_FALSE(system->IsAlive());

    system->Play();
    Advance(runtime, 0.5);
    ASSERT_GT(system->particleCount(), 0);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying()) << "clearing keeps a playing system playing";
    system->Stop(true);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAfterDurationAndLifetimeThenRunsItsStopAction) {
    ParticleSystem* system = MakeSystem();
    system->looping = false;
    system->duration = 0.5f;
    system->startLifetime = 0.3f;
    system->stopAction = ParticleStopAction::Destroy;
    // A Ref tests false once its object is destroyed, which lets the test look after the stop
    // action has run.
    Ref<GameObject> object(&system->gameObject());
    system->Play();
    // Emission ends at 0.5 s and a particle born then lives until 0.8 s. At 0.6 s the system is
    // therefore between the two, and at 0.9 s it is past both.
    Advance(runtime, 0.6);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying()) << "still playing while the last particles live";
    Advance(runtime, 0.3);
    EXPECT_FALSE(object) << "destroyed once over";
}

TEST_F(ParticleSystemTest, ParticlesMoveFallShrinkAndFadeOverTheirLife) {
    ParticleSystem* system = MakeSystem();
    // With no steady rate, the single burst particle is the only one, so index 0 below is sure to
    // be it.
    system->rateOverTime = 0.0f;
    system->burstCount = 1;
    system->coneAngle = 0.0f;  // straight up
    system->startSpeed = 4.0f;
    system->startLifetime = 2.0f;
    system->gravityModifier = 1.0f;
    system->sizeOverLifetime = 0.0f;
    system->alphaOverLifetime = 0.5f;
    system->startSize = 2.0f;
    system->startRotationY = 30.0f;
    system->transform().SetPosition({1, 0, 0});
    system->Play();
    runtime.Step(0.02);  // the burst leaves at the start of the cycle
    ASSERT_EQ(system->particleCount(), 1);
    Advance(runtime, 1.0);
    const Particle& p = system->particles()[0];
    // The step that emitted the particle does not age it: 1.02 s have run, yet the age is 1.0.
    EXPECT_NEAR(p.age, 1.0f, 1e-4f);
    // 4 t - g t^2 / 2 at t = 1, within the error of the frame integration.
    EXPECT_NEAR(system->ToWorld(p).y, 4.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(system->ToWorld(p).x, 1.0f, 1e-5f);
    // Halfway through its 2 s life: the size has gone from 2 halfway to 0, giving 1, and the alpha
    // from 1 halfway to 0.5, giving 0.75.
    EXPECT_NEAR(p.size, 1.0f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(p.rotationY, 30.0f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheirEmitterWorldOnesStayBehind) {
    ParticleSystem* local = MakeSystem("Local");
    ParticleSystem* world = MakeSystem("World");
    world->simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* s : {local, world}) {
        s->rateOverTime = 0.0f;
        s->burstCount = 1;
        s->Play();
    }
    // Both bursts leave while the emitters stand at the origin; the move comes afterwards, so only
    // the simulation space can make the two results differ.
    runtime.Step(0.02);
    for (ParticleSystem* s : {local, world}) {
        s->transform().SetPosition({5, 0, 0});
    }
    runtime.Step(0.02);
    EXPECT_NEAR(local->ToWorld(local->particles()[0]).x, 5.0f, 1e-5f);
    EXPECT_NEAR(world->ToWorld(world->particles()[0]).x, 0.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [this](uint64_t seed) {
        // Seeded before the system exists, so that every number it draws comes from this seed.
        Random::InitState(seed);
        ParticleSystem* system = MakeSystem();
        // Speed, radius and cone angle give the random draws something to change; with a resting,
        // unspread system, seeds could not be told apart by position.
        system->startSpeed = 3.0f;
        system->shapeRadius = 1.0f;
        system->coneAngle = 60.0f;
        system->Play();
        Advance(runtime, 0.5);
        std::vector<glm::vec3> positions;
        for (const Particle& p : system->particles()) {
            positions.push_back(p.position);
        }
        // Left alive, this system could go on emitting during the next run and take numbers from
        // the same shared sequence.
        Destroy(&system->gameObject());
        return positions;
    };
    std::vector<glm::vec3> first = run(11);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run(11));
    EXPECT_NE(first, run(12));
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndHidingClearsIt) {
    GameObject* object = GameObject::Create("Dust");
    object->SetActive(false);
    ParticleSystem* system = object->AddComponent<ParticleSystem>();
    object->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    Advance(runtime, 0.3);
    ASSERT_GT(system->particleCount(), 0);
    object->SetActive(false);
    EXPECT_EQ(system->particleCount(), 0);
    // Hiding also takes the system off the simulation's list, so a hidden one is no longer
    // stepped.
    EXPECT_EQ(runtime.GetOrCreateSystem<ParticleSimulation>().systems().size(), 0u);
    object->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FLOAT_EQ(system->time(), 0.0f) << "shown again, it starts over";
}

class EffectSpawnerTest : public ParticleSystemTest {
protected:
    void SetUp() override {
        ParticleSystemTest::SetUp();
        // The content path is static and outlasts the test, so the old value is kept here and put
        // back in TearDown.
        savedContent = Application::contentPath();
        Application::SetContentPath(ANIM_FIXTURES);
    }
    void TearDown() override { Application::SetContentPath(savedContent); }
    std::string savedContent;
};

TEST_F(EffectSpawnerTest, SpawnedEffectIsPlacedAndDestroyedAfterItsDuration) {
    runtime.Step(0.02);
    // Held by Ref because the effect destroys itself later; a plain pointer would dangle by the
    // last check.
    Ref<GameObject> puff(EffectSpawner::Spawn("Puff", {1, 2, 3}));
    ASSERT_TRUE(puff);
    EXPECT_EQ(puff->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(puff->GetComponent<ParticleSystem>()->isPlaying());
    // The longest of its systems: the child's 0.2 s of emission and 1 s of lifetime.
    EXPECT_FLOAT_EQ(AutoDestroy::EffectDuration(*puff), 1.2f);
    // 1.16 s is just short of the 1.2 s duration and the next 0.06 s leads to 1.22 s, which pins
    // the destruction to that short span.
    Advance(runtime, 1.16);
    EXPECT_TRUE(puff);
    Advance(runtime, 0.06);
    EXPECT_FALSE(puff);
}

TEST_F(EffectSpawnerTest, GivenLifetimeWinsAndLoopingEffectsNeedOne) {
    Ref<GameObject> brief(EffectSpawner::Spawn("Puff", {0, 0, 0}, {1, 0, 0, 0}, 0.3f));
    Ref<GameObject> glow(EffectSpawner::Spawn("Glow", {0, 0, 0}));
    Ref<GameObject> timedGlow(EffectSpawner::Spawn("Glow", {0, 0, 0}, {1, 0, 0, 0}, 0.5f));
    // Past the 0.3 s given to the first effect but far from the 1.2 s it would last by itself. The
    // next advance reaches 0.54 s, past the 0.5 s of the timed looping one.
    Advance(runtime, 0.34);
    EXPECT_FALSE(brief);
    Advance(runtime, 0.2);
    EXPECT_FALSE(timedGlow);
    Advance(runtime, 2.0);
    EXPECT_TRUE(glow) << "a looping effect with no lifetime runs until stopped";

    test::LogCapture log;
    EXPECT_EQ(EffectSpawner::Spawn("NoSuchEffect", {0, 0, 0}), nullptr);
    // An unknown name gives null and one log line, not an exception.
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace engine
