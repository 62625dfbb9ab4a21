#include "host/GameHost.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/BuildList.h"
#include "engine/data/ContentError.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/StateDump.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/JsonlAnalytics.h"
#include "engine/prefs/PrefsStore.h"
#include "host/InputDriver.h"
#include "host/RegisterAll.h"

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace host {
namespace {

std::string ResolveContentDir(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    if (const char* env = std::getenv("GLUBBARA_CONTENT_DIR"); env && *env) {
        return env;
    }
    return GLUBBARA_DEFAULT_CONTENT_DIR;
}

}  // namespace

GameHost::GameHost(const HostOptions& options) : options_(options) {
    options_.contentDir = ResolveContentDir(options.contentDir);
    if (options_.dataDir.empty()) {
        options_.dataDir = engine::Application::DefaultDataPath();
    }
    std::error_code error;
    std::filesystem::create_directories(options_.dataDir, error);
    engine::Application::SetContentPath(options_.contentDir);
    engine::Application::SetPersistentDataPath(options_.dataDir);
    engine::Log::SetFile(options_.dataDir + "/glubbara.log");
    engine::Application::SetSystemLanguage(options_.language.empty()
                                               ? engine::Application::DetectSystemLanguage()
                                               : options_.language);
    if (options_.fps > 0) {
        engine::Application::SetTargetFrameRate(options_.fps);
    }
    prefs_ = engine::PrefsStore::OpenInFolder(options_.dataDir, options_.contentDir);
    engine::PrefsStore::SetCurrent(prefs_.get());
    analytics_ = std::make_unique<engine::JsonlAnalytics>(options_.dataDir);
    engine::Analytics::SetEvents(analytics_.get());
    engine::Analytics::SetDesign(analytics_.get());
    engine::PhysicsLayers::LoadContent(options_.contentDir);
    RegisterAllTypes();
}

GameHost::~GameHost() {
    engine::Analytics::SetEvents(nullptr);
    engine::Analytics::SetDesign(nullptr);
    if (prefs_) {
        prefs_->Save();
    }
    engine::PrefsStore::SetCurrent(nullptr);
    engine::Log::SetFile("");
}

void GameHost::RegisterAllTypes() {
    host::RegisterAll();
}

int RunHeadless(const HostOptions& options, std::ostream& out) {
    GameHost host(options);
    engine::Runtime runtime;
    engine::Random::InitState(options.seed);
    std::string scene = options.scene;
    if (scene.empty()) {
        const auto& list = runtime.scenes().buildList();
        if (list.empty()) {
            fmt::print(out, "no scene to run: the build list is empty\n");
            return 2;
        }
        scene = list.front();
    }
    try {
        runtime.scenes().LoadNow(scene);
    } catch (const engine::ContentError& e) {
        fmt::print(out, "{}\n", e.what());
        return 2;
    }
    InputDriver input(runtime, options.inputFile);
    if (!input.ok()) {
        fmt::print(out, "{}\n", input.error());
        return 2;
    }
    int frames = 0;
    for (; frames < options.frames && !engine::Application::quitRequested(); ++frames) {
        runtime.Step(options.dt);
    }
    nlohmann::json state = engine::StateDump::Capture(runtime);
    state["analytics"] = host.analytics().Sent();
    fmt::print(out, "scene={} frames={} time={:.3f} digest={:016x}\n",
               runtime.scenes().activeScene(), frames, engine::Time::time(),
               engine::StateDump::Digest(state));
    if (!options.stateOut.empty()) {
        std::ofstream file(options.stateOut);
        if (!file) {
            fmt::print(out, "cannot write {}\n", options.stateOut);
            return 1;
        }
        file << state.dump(2) << "\n";
    }
    return 0;
}

int Validate(const HostOptions& options, std::ostream& out) {
    GameHost host(options);
    engine::Runtime runtime;
    std::vector<std::string> scenes;
    try {
        scenes = engine::BuildList::Read(host.options().contentDir);
    } catch (const engine::ContentError& e) {
        fmt::print(out, "{}\n", e.what());
        return 1;
    }
    int failures = 0;
    engine::SceneLoader loader(host.options().contentDir);
    for (const std::string& scene : scenes) {
        try {
            loader.LoadScene(scene);
            fmt::print(out, "ok {}\n", scene);
        } catch (const engine::ContentError& e) {
            fmt::print(out, "{}\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace host
