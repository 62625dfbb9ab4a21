/*
 * Stands in for a social service by appending a line to a local file at each activation. Init has
 * to come before ActivateApp, which otherwise only logs a warning.
 */
#include "engine/platform/LocalSocialService.h"

#include "engine/core/Log.h"
#include "engine/platform/Clocks.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace engine {

LocalSocialService::LocalSocialService(std::filesystem::path dataDir)
    : file_(std::move(dataDir) / kFileName) {}

void LocalSocialService::Init(Completed completed, Visibility /*visibility*/) {
    // Nothing to reach on the desktop, and no screen of its own to show over the game.
    initialized_ = true;
    // Called before Init returns, with the flag already set, so the callback may activate at once.
    if (completed) {
        completed();
    }
}

void LocalSocialService::ActivateApp() {
    if (!initialized_) {
        Log::Warning("social: activation before initialisation; ignored");
        return;
    }
    // Counted even when the file cannot be written.
    ++activations_;
    // Whole seconds keep a fraction out of the printed time.
    const auto now = std::chrono::floor<std::chrono::seconds>(Clocks::Device().Now());
    const std::string line = fmt::format("{:%Y-%m-%dT%H:%M:%SZ} activate\n", now);
    if (std::FILE* out = std::fopen(file_.string().c_str(), "a")) {
        std::fwrite(line.data(), 1, line.size(), out);
        std::fclose(out);
    } else {
        Log::Warning("social: cannot write {}", file_.string());
    }
}

}  // namespace engine
