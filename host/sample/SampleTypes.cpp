/*
 * Defines four small components and registers them by name, with their fields and some operations,
 * in the engine's type registry. They spread work over time in three ways: an update scaled by the
 * frame's time, a routine that waits in a loop, and a repeating call by method name. The messenger
 * and the counter don't refer to each other's type; the message name "Receive" links them.
 */
#include "host/sample/SampleTypes.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

namespace sample {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;

// Turns its object about y, in degrees per second of game time.
class Spinner : public Component {
public:
    void Update() override {
        transform().Rotate({0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f});
    }
    float degreesPerSecond = 90.0f;
};

// Shows and hides its target every `period` seconds, from a routine.
class Blinker : public Component {
public:
    void Start() override { StartRoutine(Blink()); }
    engine::Routine Blink() {
        for (;;) {
            // The wait comes first, so the target keeps its state for one period after the start.
            // The field is read on each pass, so a new period applies from the next wait.
            co_await engine::Wait(period);
            if (target) {
                target->SetActive(!target->activeSelf());
                ++toggles;
            }
        }
    }
    Ref<GameObject> target;
    float period = 0.5f;
    int toggles = 0;
};

// Every `interval` seconds, sends "Receive" with a rising number to its target.
class Messenger : public Component {
public:
    void Start() override { InvokeRepeating("Announce", interval, interval); }
    void Announce() {
        // Counts even without a target, so the first number a target gets may be above 1.
        ++sent;
        if (target) {
            target->SendMessage("Receive", sent);
        }
    }
    Ref<GameObject> target;
    float interval = 1.0f;
    int sent = 0;
};

// Adds up what it receives.
class Counter : public Component {
public:
    void Receive(int value) {
        // After the numbers 1, 2 and 3, total is 6 and received is 3.
        total += value;
        ++received;
    }
    int total = 0;
    int received = 0;
};

}  // namespace

void RegisterSampleTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<Spinner>("Spinner").Field("degreesPerSecond", &Spinner::degreesPerSecond);
    registry.Register<Blinker>("Blinker")
        .Field("target", &Blinker::target)
        .Field("period", &Blinker::period)
        .Field("toggles", &Blinker::toggles);
    registry.Register<Messenger>("Messenger")
        .Field("target", &Messenger::target)
        .Field("interval", &Messenger::interval)
        .Field("sent", &Messenger::sent)
        .Operation("Announce", &Messenger::Announce);
    registry.Register<Counter>("Counter")
        .Field("total", &Counter::total)
        .Field("received", &Counter::received)
        .Operation("Receive", &Counter::Receive);
}

}  // namespace sample
