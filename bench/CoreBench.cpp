/*
 * Measures basic engine operations: a frame over many scripted objects, scheduling and cancelling
 * a call by name, resuming coroutines, and finding an object by name. Three small components
 * supply the work, kept tiny so that the engine's own cost dominates. Each benchmark builds a
 * fresh Runtime and its objects, reads the allocation counter just before the loop, and passes
 * that reading to ReportAllocations afterwards.
 */
#include "bench/AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeBuilder.h"

#include <benchmark/benchmark.h>

#include <mutex>
#include <string>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Runtime;

// Moves its object a little on each update, so a frame includes a real transform write and not
// just an empty callback.
class Mover : public Component {
public:
    void Update() override { transform().SetLocalPosition(transform().localPosition() + step); }
    glm::vec3 step{0.001f, 0.0f, 0.0f};
};

// FixedUpdate overrides an engine callback, while Tick is an ordinary method that Invoke reaches
// through the name given in RegisterBenchTypes.
class Stepper : public Component {
public:
    void FixedUpdate() override { ++steps; }
    void Tick() { ++ticks; }
    int steps = 0;
    int ticks = 0;
};

class Waiter : public Component {
public:
    engine::Routine Loop() {
        for (;;) {
            // The routine never finishes: each resume does one increment and suspends again, so
            // the same routines serve the whole run.
            co_await engine::NextFrame();
            ++resumes;
        }
    }
    int resumes = 0;
};

// Each benchmark runs many times; the registry takes a name once.
void RegisterBenchTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::TypeRegistry::Instance()
            .Register<Stepper>("BenchStepper")
            .Operation("Tick", &Stepper::Tick);
    });
}

// Records allocations per frame over the timed loop.
void ReportAllocations(benchmark::State& state, uint64_t before) {
    uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_Frame1000Objects(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        GameObject* object = GameObject::Create("object_" + std::to_string(i));
        object->AddComponent<Mover>();
        object->AddComponent<Stepper>();
    }
    runtime.Step(0.02);  // first frame: Start calls
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.Step(0.02);  // one fixed step and one update per object
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Frame1000Objects);

void BM_InvokeScheduleCancel(benchmark::State& state) {
    // Invoke names its target by a string, so the type and its "Tick" operation are registered
    // first.
    RegisterBenchTypes();
    Runtime runtime;
    Stepper* stepper = GameObject::Create("stepper")->AddComponent<Stepper>();
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        stepper->Invoke("Tick", 1.0);
        stepper->Invoke("Tick", 2.0);
        benchmark::DoNotOptimize(stepper->IsInvoking("Tick"));
        // No Step runs in this loop, so the calls due after 1 s and 2 s never fire; cancelling
        // them keeps the schedule from growing with each iteration.
        stepper->CancelInvoke("Tick");
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_InvokeScheduleCancel);

void BM_RoutineResume(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 100; ++i) {
        Waiter* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
        waiter->StartRoutine(waiter->Loop());
    }
    // An untimed step, so that starting the routines stays out of the measured frames.
    runtime.Step(0.02);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.Step(0.02);  // resumes 100 routines
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RoutineResume);

void BM_FindByName(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        GameObject::Create("object_" + std::to_string(i));
    }
    // Created after the 1000 other objects, so a search in creation order would have to pass them
    // all.
    GameObject::Create("LevelData");
    // Built once outside the loop, so that making the string is not timed.
    std::string name = "LevelData";
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameObject::Find(name));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_FindByName);

}  // namespace
