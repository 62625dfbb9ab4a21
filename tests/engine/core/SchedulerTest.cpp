/*
 * Checks how calls asked for by name and coroutine routines run against game time. The main
 * fixture builds a fresh Runtime and one component for each test; the test asks for calls or
 * routines, moves time on with Runtime::Step, and then reads the counters that the component
 * keeps. Operations asked for by name are registered before use. A second fixture takes a
 * component that asks for still more calls while it is being disabled or destroyed, removes it in
 * five ways, and checks that none of those calls reach it.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

class Timed : public Component {
public:
    void LateRez() { fired.push_back(Time::time()); }
    void Tick() { ++ticks; }
    void FixedUpdate() override { ++fixedSteps; }

    Routine Blink(int times) {
        for (int i = 0; i < times; ++i) {
            co_await Wait(0.1);
            ++blinks;
        }
    }
    Routine EveryFrame() {
        for (;;) {
            ++frames;
            co_await NextFrame();
        }
    }
    // The stop comes from inside the routine that it stops. The body is still executing at that
    // point, so its coroutine frame has to last until the next co_await suspends it.
    Routine StopsItself() {
        ++frames;
        StopAllRoutines();
        co_await NextFrame();
        ++frames;  // never reached
    }

    std::vector<double> fired;
    int ticks = 0, blinks = 0, frames = 0, fixedSteps = 0;
};

// These strings are the names that Invoke, InvokeRepeating and CancelInvoke are given in the
// tests, so an operation that a test asks for by name has to be listed here.
void RegisterTimed() {
    TypeRegistry::Instance()
        .Register<Timed>("Timed")
        .Operation("LateRez", &Timed::LateRez)
        .Operation("Tick", &Timed::Tick);
}

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterOnce(RegisterTimed);
        timed = GameObject::Create("t")->AddComponent<Timed>();
    }
    // At the default dt one frame is as long as one fixed step, since the tests below count 50
    // fixed steps in a second. Game time moves by n * dt times the time scale.
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(dt);
        }
    }
    Runtime runtime;
    // Belongs to an object in the runtime, so a test that destroys the object must not read this
    // afterwards.
    Timed* timed = nullptr;
};

TEST_F(SchedulerTest, InvokeFiresOnceAfterItsDelayOfGameTime) {
    timed->Invoke("LateRez", 2.0);
    EXPECT_TRUE(timed->IsInvoking("LateRez"));
    // 99 frames of 0.02 s reach 1.98 s, just short of the delay; the one after reaches 2.0 s.
    Frames(99);
    EXPECT_TRUE(timed->fired.empty());
    Frames(1);
    ASSERT_EQ(timed->fired.size(), 1u);
    EXPECT_NEAR(timed->fired[0], 2.0, 1e-9);
    // Asked without a name, this covers every pending call: one that has fired must leave nothing
    // behind.
    EXPECT_FALSE(timed->IsInvoking());
}

TEST_F(SchedulerTest, CancelInvokeByNameOrAllAndTimeScaleZeroHoldsBack) {
    timed->Invoke("LateRez", 0.1);
    timed->InvokeRepeating("Tick", 0.0, 0.1);
    timed->CancelInvoke("LateRez");
    EXPECT_FALSE(timed->IsInvoking("LateRez"));
    EXPECT_TRUE(timed->IsInvoking("Tick"));
    Frames(25);  // 0.5 s: ticks at 0, 0.1, ... 0.5
    EXPECT_EQ(timed->ticks, 6);
    Time::SetTimeScale(0.0f);
    Frames(50);
    EXPECT_EQ(timed->ticks, 6);
    EXPECT_EQ(timed->fixedSteps, 25);
    // 75 frames of 0.02 s make 1.5 s of real time, while game time still stands at 0.5 s. The
    // scale holds back game time only.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.5, 1e-9);
    Time::SetTimeScale(1.0f);
    timed->CancelInvoke();
    // 0.2 s at normal scale, enough for more ticks if the repeating call had outlived the cancel.
    Frames(10);
    EXPECT_EQ(timed->ticks, 6);
    EXPECT_TRUE(timed->fired.empty());
}

TEST_F(SchedulerTest, FixedStepsFollowGameTimeAtAnyFrameRate) {
    Frames(60, 1.0 / 60.0);  // one second
    EXPECT_EQ(timed->fixedSteps, 50);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
    Time::SetTimeScale(0.5f);
    // At half scale these 60 frames add 0.5 s of game time, so 25 steps on top of the first 50.
    Frames(60, 1.0 / 60.0);
    EXPECT_EQ(timed->fixedSteps, 75);
}

TEST_F(SchedulerTest, RoutineWaitsGameTimeAndStopsWhenObjectIsDeactivated) {
    timed->StartRoutine(timed->Blink(3));
    Frames(5);  // 0.1 s
    EXPECT_EQ(timed->blinks, 1);
    timed->SetEnabled(false);  // disabling does not stop it
    Frames(5);
    EXPECT_EQ(timed->blinks, 2);
    timed->SetEnabled(true);
    timed->gameObject().SetActive(false);  // deactivating does
    timed->gameObject().SetActive(true);
    // 0.4 s would be ample for the third blink, so a count of 2 shows that activating the object
    // again does not bring its routine back.
    Frames(20);
    EXPECT_EQ(timed->blinks, 2);
    EXPECT_EQ(runtime.scheduler().routineCount(), 0u);
}

TEST_F(SchedulerTest, NextFrameResumesEveryFrameEvenAtTimeScaleZero) {
    RoutineId id = timed->StartRoutine(timed->EveryFrame());
    EXPECT_EQ(timed->frames, 1);  // ran up to its first suspension at once
    Time::SetTimeScale(0.0f);
    // Game time stands still, yet each of the three frames resumes the routine once: 1 + 3 = 4.
    Frames(3);
    EXPECT_EQ(timed->frames, 4);
    timed->StopRoutine(id);
    Frames(3);
    EXPECT_EQ(timed->frames, 4);
}

TEST_F(SchedulerTest, RoutineMayStopItselfAndDestroyedOwnerDropsEverything) {
    timed->StartRoutine(timed->StopsItself());
    Frames(2);
    EXPECT_EQ(timed->frames, 1);
    timed->StartRoutine(timed->Blink(5));
    timed->Invoke("LateRez", 0.05);
    // The blinking routine and the LateRez call are both still pending when their owner goes. What
    // is left is read from the scheduler, not through timed.
    Destroy(&timed->gameObject());
    Frames(10);
    EXPECT_EQ(runtime.scheduler().routineCount(), 0u);
    EXPECT_EQ(runtime.scheduler().invokeCount(), 0u);
}

TEST_F(SchedulerTest, FrameOrderIsFixedUpdateThenUpdateThenTimedCallsThenLateUpdate) {
    // Not registered with the TypeRegistry, as nothing here is asked for by name.
    struct Order : Component {
        void FixedUpdate() override { log.push_back("fixed"); }
        void Update() override {
            log.push_back("update");
            if (!invoked) {
                invoked = true;
                StartRoutine(Resumed());
            }
        }
        void LateUpdate() override { log.push_back("late"); }
        Routine Resumed() {
            co_await NextFrame();
            log.push_back("routine");
        }
        std::vector<std::string> log;
        bool invoked = false;
    };
    Order* order = GameObject::Create("o")->AddComponent<Order>();
    Frames(2);
    // The routine starts during the first Update but is not resumed later in that same frame,
    // because NextFrame waits for the second one. With frames of 0.02 s there is a single fixed
    // step in each.
    EXPECT_EQ(order->log, (std::vector<std::string>{"fixed", "update", "late", "fixed", "update",
                                                    "routine", "late"}));
}

// Notes each timed call it gets into a shared list, as "<object>.<operation>".
class Queued : public Component {
public:
    void First() { log->push_back(name() + ".First"); }
    void Second() { log->push_back(name() + ".Second"); }
    void Third() { log->push_back(name() + ".Third"); }
    std::vector<std::string>* log = nullptr;
};

void RegisterQueued() {
    TypeRegistry::Instance()
        .Register<Queued>("Queued")
        .Operation("First", &Queued::First)
        .Operation("Second", &Queued::Second)
        .Operation("Third", &Queued::Third);
}

TEST_F(SchedulerTest, InvokesDueAtTheSameTimeRunInTheOrderAsked) {
    test::RegisterOnce(RegisterQueued);
    // b.Third falls due at 0.375 s, ahead of a.Third at 0.5 s, although it is asked for last.
    std::vector<std::string> log, expected{"b.Third", "a.Third"};
    auto make = [&log](const std::string& name) {
        Queued* q = GameObject::Create(name)->AddComponent<Queued>();
        q->log = &log;
        return q;
    };
    Queued* a = make("a");
    Queued* b = make("b");
    // Frames of 1/8 s keep every due time exact.
    a->Invoke("Third", 0.5);
    // Enough calls due together that an unstable sort or a heap would mix them up.
    for (int i = 0; i < 40; ++i) {
        std::string name = "q" + std::to_string(i);
        make(name)->Invoke("First", 0.5);
        expected.push_back(name + ".First");
    }
    Frames(2, 0.125);
    // Time now stands at 0.25 s, so these two fall due at 0.5 s, together with the 41 calls asked
    // for at the start, and have to run after them.
    b->Invoke("Second", 0.25);
    a->Invoke("First", 0.25);
    b->Invoke("Third", 0.125);  // asked last, due before the others
    expected.insert(expected.end(), {"b.Second", "a.First"});
    Frames(2, 0.125);
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Kept outside the component so that it can still be read once the component is freed. It is
// shared by all cases, hence the reset in SetUp.
int g_lateCalls = 0;

// Asks for a timed call and a routine as it is disabled and as it is destroyed.
class Lingering : public Component {
public:
    void OnDisable() override { Linger(); }
    void OnDestroy() override { Linger(); }
    void Late() { Ran(); }
    // Suspends in two ways, for a frame and for a time, so that a routine left over by either
    // would be counted.
    Routine Later() {
        co_await NextFrame();
        Ran();
        co_await Wait(0.1);
        Ran();
    }

private:
    // Touches the component itself too, so that a call after it is freed shows under ASan.
    void Ran() {
        ++calls_;
        ++g_lateCalls;
    }
    // Asks for an immediate call, a repeating one and a routine. A component that is disabled and
    // later destroyed can come through here twice.
    void Linger() {
        Invoke("Late", 0.0);
        InvokeRepeating("Late", 0.05, 0.05);
        StartRoutine(Later());
    }
    int calls_ = 0;
};

struct GoneCase {
    const char* name;
    void (*remove)(Lingering& c);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoneCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class TimedCallsOfAGoneComponentTest : public ::testing::TestWithParam<GoneCase> {
protected:
    static void RegisterLingering() {
        TypeRegistry::Instance()
            .Register<Lingering>("Lingering")
            .Operation("Late", &Lingering::Late);
    }
    void SetUp() override {
        test::RegisterOnce(RegisterLingering);
        g_lateCalls = 0;
    }
};

TEST_P(TimedCallsOfAGoneComponentTest, NeverRunAfterItIsGone) {
    Runtime runtime;
    Lingering* c = GameObject::Create("l")->AddComponent<Lingering>();
    // One frame passes first, so that the component is removed from a running scene.
    runtime.Step(0.02);
    GetParam().remove(*c);
    // 25 frames make 0.5 s, well past the first repeat at 0.05 s and past the routine's second
    // resume, which comes a frame and then 0.1 s after its start.
    for (int i = 0; i < 25; ++i) {
        runtime.Step(0.02);
    }
    EXPECT_EQ(g_lateCalls, 0);
    EXPECT_EQ(runtime.scheduler().invokeCount(), 0u);
    EXPECT_EQ(runtime.scheduler().routineCount(), 0u);
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// GoneCase. Each name becomes part of a test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Removals, TimedCallsOfAGoneComponentTest,
    ::testing::Values(
        GoneCase{"ObjectDestroyed", [](Lingering& c) { Destroy(&c.gameObject()); }},
        GoneCase{"ComponentDestroyed", [](Lingering& c) { Destroy(&c); }},
        // Disabled while alive (its calls are rightly asked), then destroyed before they run.
        GoneCase{"DisabledThenDestroyed",
                 [](Lingering& c) {
                     c.SetEnabled(false);
                     Destroy(&c);
                 }},
        GoneCase{"DeactivatedThenDestroyed",
                 [](Lingering& c) {
                     c.gameObject().SetActive(false);
                     Destroy(&c.gameObject());
                 }},
        GoneCase{"SceneUnloaded", [](Lingering&) { Runtime::Current().UnloadSceneObjects(); }}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
