// What a saved value costs: a durable set is one journal sync, a get is one indexed read.

#include "engine/core/Log.h"
#include "engine/prefs/HmacSha256.h"
#include "engine/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// A store in a fresh temporary folder, removed afterwards.
class BenchStore {
public:
    // The folder name is fixed, so clearing it first drops whatever an interrupted run left
    // behind. It also means only one BenchStore may be alive at a time: a second one would delete
    // the first one's files.
    BenchStore() {
        folder_ = std::filesystem::temp_directory_path() / "glubbara-prefs-bench";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        store_ = std::make_unique<engine::PrefsStore>(folder_ / engine::PrefsStore::kFileName,
                                                      "bench-secret");
    }
    // The store goes before its folder, so that the files are not removed under a store that still
    // has them open.
    ~BenchStore() {
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    engine::PrefsStore& operator*() { return *store_; }
    engine::PrefsStore* operator->() { return store_.get(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::PrefsStore> store_;
};

void BM_SetInt(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) {
        // Counting up makes every set write a value that differs from the one before.
        store->SetInt("mygold", ++value);
    }
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    // Sixteen keys are saved untimed, so the read below picks one that exists from among several.
    for (int level = 1; level <= 16; ++level) {
        store->SetInt("unlock_level_" + std::to_string(level), 1);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("unlock_level_12"));
    }
}
BENCHMARK(BM_GetInt);

void BM_SetObscuredInt(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) {
        store->SetObscuredInt("mygold", ++value);
    }
}
BENCHMARK(BM_SetObscuredInt);

void BM_GetObscuredInt(benchmark::State& state) {
    BenchStore store;
    // Saved once before the loop, so the timed reads find a value.
    store->SetObscuredInt("mygold", 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetObscuredInt("mygold"));
    }
}
BENCHMARK(BM_GetObscuredInt);

void BM_Hmac(benchmark::State& state) {
    // The keyed object is built outside the loop, which leaves setting up the key out of the
    // timing.
    const engine::HmacSha256 keyed("bench-secret");
    for (auto _ : state) {
        benchmark::DoNotOptimize(keyed.Sign("mygold plus a nonce and a value"));
    }
}
BENCHMARK(BM_Hmac);

void BM_OpenStore(benchmark::State& state) {
    {
        BenchStore seed;
        for (int i = 0; i < 300; ++i) {
            seed->SetInt("key" + std::to_string(i), i);
        }
    }
    for (auto _ : state) {
        BenchStore store;
        benchmark::DoNotOptimize(store->HasKey("tutoFinish"));
    }
}
BENCHMARK(BM_OpenStore);

}  // namespace
