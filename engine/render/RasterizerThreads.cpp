#include "engine/render/RasterizerThreads.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace engine {
namespace {

constexpr const char* kVariable = "LP_NUM_THREADS";
// Measured on the busy render benchmark and the sandbox's window on a 15-thread machine (README,
// "Performance"): with six the busy frame is a sixth shorter than with four, and now that the
// idle window redraws only small boxes it costs a few percent of a core more, not a fifth.
constexpr int kMostThreads = 6;

}  // namespace

int RasterizerThreads::DefaultFor(int cores) {
    // One hardware thread is left to the game's own: the main thread prepares the next draws
    // while the rasterizer fills pixels.
    return std::clamp(cores - 1, 1, kMostThreads);
}

int RasterizerThreads::ApplyDefault() {
    if (const char* set = std::getenv(kVariable)) {
        int count = -1;
        auto [end, error] = std::from_chars(set, set + std::strlen(set), count);
        return error == std::errc() && *end == '\0' ? count : -1;
    }
    int count = DefaultFor(static_cast<int>(std::thread::hardware_concurrency()));
    setenv(kVariable, std::to_string(count).c_str(), 0);
    return count;
}

}  // namespace engine
