// What an input script costs to load, from its text, when its events are written out of frame
// order.

#include "engine/data/JsonFile.h"
#include "engine/input/InputScript.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

namespace {

// `count` key presses on frames 1..count, shuffled (or kept in order) with a fixed seed.
nlohmann::json Script(int64_t count, bool shuffled) {
    std::vector<uint64_t> frames(static_cast<size_t>(count));
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i] = i + 1;
    }
    if (shuffled) {
        std::mt19937 random(7);
        std::shuffle(frames.begin(), frames.end(), random);
    }
    nlohmann::json events = nlohmann::json::array();
    for (uint64_t frame : frames) {
        events.push_back({{"frame", frame}, {"keyDown", "Space"}});
    }
    return {{"events", std::move(events)}};
}

void ParseScript(benchmark::State& state, bool shuffled) {
    // From the text, as a file is read: the JSON reader's own checks are part of the cost.
    const std::string text = Script(state.range(0), shuffled).dump();
    for (auto _ : state) {
        engine::InputScript script =
            engine::InputScript::Parse(engine::JsonFile::Parse(text, "bench"), "bench");
        benchmark::DoNotOptimize(script.lastFrame());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParseShuffledScript(benchmark::State& state) {
    ParseScript(state, true);
}
void BM_ParseOrderedScript(benchmark::State& state) {
    ParseScript(state, false);
}

BENCHMARK(BM_ParseShuffledScript)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOrderedScript)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
