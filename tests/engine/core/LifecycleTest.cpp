/*
 * Checks the order in which components get their callbacks: a component appends "name.callback" to
 * a log, and each test compares that log with the sequence it expects. The callbacks reach the log
 * through a global pointer, which the fixture sets before a test and clears after it. Other
 * helpers create objects in the middle of a fixed step or collect application events. The expected
 * sequences depend on the step length, as 0.02 s holds one fixed step and 0.04 s holds two.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Points at the running fixture's log and does not own it; null between tests, when Note drops
// what it is given.
std::vector<std::string>* g_log = nullptr;

void Note(const Component& c, const std::string& what) {
    if (g_log) {
        g_log->push_back(c.name() + "." + what);
    }
}

class Recorder : public Component {
public:
    void Awake() override { Note(*this, "Awake"); }
    void OnEnable() override { Note(*this, "OnEnable"); }
    void OnDisable() override { Note(*this, "OnDisable"); }
    void Start() override { Note(*this, "Start"); }
    void Update() override { Note(*this, "Update"); }
    void LateUpdate() override { Note(*this, "LateUpdate"); }
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
    void OnDestroy() override { Note(*this, "OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Runs before the fixture's members are destroyed, so callbacks that come while the runtime
    // goes away are not logged.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    Runtime runtime;
};

TEST_F(LifecycleTest, AddedComponentAwakesEnablesThenStartsBeforeFirstUpdate) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    // Both calls happen inside AddComponent, with no step taken; Start waits for the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    runtime.Step(0.02);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoAwakeUntilActivated) {
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    a->AddComponent<Recorder>();
    runtime.Step(0.02);
    EXPECT_TRUE(log.empty());
    a->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Off and on again repeats only the enable pair: Awake comes once in a component's life. Start
    // is absent because no step follows the activation.
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithNoUpdateAfterMarking) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    Ref<GameObject> ref(a);
    runtime.Step(0.02);
    log.clear();
    // Only marks the object, so the reference still reads as set until the next step ends.
    Destroy(a);
    EXPECT_TRUE(ref);
    runtime.Step(0.02);
    EXPECT_FALSE(ref);
    // The log was cleared before the marking, so an Update in the object's last frame would show
    // up here.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

// Makes one object with a Recorder from its first FixedUpdate.
class FixedSpawner : public Component {
public:
    void FixedUpdate() override {
        // The frame has two fixed steps; without the flag the second would make another "b" and
        // add its lines to the log.
        if (!spawned) {
            spawned = true;
            GameObject::Create("b")->AddComponent<Recorder>();
        }
    }
    bool spawned = false;
};

// The same from a system's fixed step, where trigger callbacks come from.
class SpawningSystem : public RuntimeSystem {
public:
    explicit SpawningSystem(Runtime&) {}
    void FixedStep(float) override {
        if (!spawned) {
            spawned = true;
            GameObject::Create("b")->AddComponent<Recorder>();
        }
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ComponentMadeInAFixedStepStartsAndUpdatesInThatFrame) {
    for (bool fromSystem : {false, true}) {
        log.clear();
        // A fresh world for each pass, made while the fixture's runtime still exists. The objects
        // created below belong to this newer one, since stepping it runs them.
        Runtime world;
        if (fromSystem) {
            world.GetOrCreateSystem<SpawningSystem>();
        } else {
            GameObject::Create("a")->AddComponent<FixedSpawner>();
        }
        // Two fixed steps: made in the first, it starts before the second.
        world.Step(0.04);
        // There is one FixedUpdate and not two, because the first fixed step is already under way
        // when "b" is made.
        EXPECT_EQ(log, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start",
                                                 "b.FixedUpdate", "b.Update", "b.LateUpdate"}))
            << (fromSystem ? "from a system" : "from FixedUpdate");
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class AppListener : public Component {
public:
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    std::vector<std::string> events;
};

TEST(ApplicationEventsTest, PauseResumeAndQuitReachActiveComponents) {
    Runtime runtime;
    AppListener* active = GameObject::Create("a")->AddComponent<AppListener>();
    GameObject* hidden = GameObject::Create("b");
    // Switched off before the component is added, so the listener on it is never active and must
    // miss even the quit event.
    hidden->SetActive(false);
    AppListener* inactive = hidden->AddComponent<AppListener>();
    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    runtime.SendApplicationQuit();
    EXPECT_EQ(active->events, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(inactive->events.empty());
}

}  // namespace
}  // namespace engine
