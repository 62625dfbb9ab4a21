/*
 * Sets up the process for one command, runs a scene without a display and checks the content.
 * GameHost resolves the folders, then installs the saved state and, for Play, the analytics, ads
 * and games services behind process-wide pointers, which its destructor takes out again.
 * RunHeadless opens such a host, steps one scene at a fixed delta and sums up the end state in a
 * digest; Validate loads the scenes of the build list through a host that only reads content. As
 * the pointers are shared, one host must be gone before the next is opened.
 */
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
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/StateDump.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/AdConfig.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GamesServices.h"
#include "engine/platform/JsonlAnalytics.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/prefs/PrefsSecret.h"
#include "engine/prefs/PrefsStore.h"
#include "host/InputDriver.h"
#include "host/LevelRules.h"
#include "host/OutsideServices.h"
#include "host/RegisterAll.h"

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace host {
namespace {

// The option wins over the environment variable, which wins over the built-in default. A variable
// that is set but empty counts as not set.
std::string ResolveContentDir(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    if (const char* env = std::getenv("GLUBBARA_CONTENT_DIR"); env && *env) {
        return env;
    }
    return GLUBBARA_DEFAULT_CONTENT_DIR;
}

// The games service of a machine without one, registered as content/config/games.json says. A
// registration that cannot be read leaves the boards without rivals and the screens untitled.
std::unique_ptr<engine::LocalGamesService> OpenLocalGames(const std::string& contentDir,
                                                          const std::string& dataDir) {
    // Default options stay in force when the config cannot be read; the file and the player's name
    // are filled in after the try, so they hold either way.
    engine::LocalGamesService::Options games;
    const std::string config = contentDir + "/config/games.json";
    try {
        games = engine::LocalGamesService::FromConfig(engine::JsonFile::Read(config));
    } catch (const std::exception& e) {
        engine::Log::Warning("games service: {}", e.what());
    }
    games.file = std::filesystem::path(dataDir) / engine::LocalGamesService::kFileName;
    games.playerName = engine::LocalGamesService::MachineUserName();
    return std::make_unique<engine::LocalGamesService>(std::move(games));
}

// Commands that only read leave the data folder untouched: no folder made, no log file opened.
bool Writes(HostUse use) {
    return use == HostUse::Play || use == HostUse::ChangeSave;
}

}  // namespace

// Resolves and checks first, then sets the process-wide paths, then opens what the use needs. A
// constructor that throws never has its destructor run, so the pointers that the destructor clears
// are set only after the checks.
GameHost::GameHost(const HostOptions& options, HostUse use) : options_(options) {
    // The resolved folders replace the empty ones in the kept copy, so that options() gives
    // callers such as Validate the folder really in use.
    options_.contentDir = ResolveContentDir(options.contentDir);
    if (options_.dataDir.empty()) {
        options_.dataDir = engine::Application::DefaultDataPath();
    }
    // Everything that may refuse comes first, so that a refused command leaves nothing behind.
    std::error_code error;
    if (!std::filesystem::is_directory(options_.contentDir, error)) {
        throw engine::ContentError(options_.contentDir, "", "",
                                   "the content folder does not exist (see --content-dir)");
    }
    std::optional<engine::AdConfig> adConfig;
    if (use == HostUse::Play) {
        LoadPhysicsLayers(options_.contentDir);
        adConfig = engine::AdConfig::Load(options_.contentDir);
    }
    std::string secret;
    if (use != HostUse::ReadContent) {
        secret = engine::PrefsSecret::Resolve(options_.contentDir, options_.dataDir);
    }

    if (Writes(use)) {
        std::filesystem::create_directories(options_.dataDir, error);
        engine::Log::SetFile(options_.dataDir + "/glubbara.log");
    }
    engine::Application::SetContentPath(options_.contentDir);
    engine::Application::SetPersistentDataPath(options_.dataDir);
    engine::Application::SetSystemLanguage(options_.language.empty()
                                               ? engine::Application::DetectSystemLanguage()
                                               : options_.language);
    if (options_.fps > 0) {
        engine::Application::SetTargetFrameRate(options_.fps);
    }
    if (use == HostUse::ReadContent) {
        prefs_ = engine::PrefsStore::InMemory();
    } else {
        const std::filesystem::path file =
            std::filesystem::path(options_.dataDir) / engine::PrefsStore::kFileName;
        prefs_ = std::make_unique<engine::PrefsStore>(file, secret,
                                                      Writes(use)
                                                          ? engine::PrefsStore::Access::ReadWrite
                                                          : engine::PrefsStore::Access::ReadOnly);
    }
    // Only a raw pointer is handed over: prefs_ keeps the ownership, so the destructor has to
    // clear it before the store goes.
    engine::PrefsStore::SetCurrent(prefs_.get());
    if (use == HostUse::Play) {
        analytics_ = std::make_unique<engine::JsonlAnalytics>(options_.dataDir);
        engine::Analytics::SetEvents(analytics_.get());
        engine::Analytics::SetDesign(analytics_.get());
        ads_ = std::make_unique<engine::LocalAdNetwork>(adConfig->network);
        ads_->SetSelfClosing(true);
        engine::Ads::SetService(ads_.get());
        games_ = OpenLocalGames(options_.contentDir, options_.dataDir);
        // Remembered before the new service takes its place, so that the destructor can put it
        // back.
        previousGames_ = engine::GamesServices::Installed();
        engine::GamesServices::Set(games_.get());
        outside_ = std::make_unique<OutsideServices>(options_.dataDir);
    }
    if (use == HostUse::Play || use == HostUse::ReadContent) {
        RegisterAllTypes();
    }
}

// Members are destroyed after this body, so the services are unplugged here while the objects
// behind them still exist. The saved state is written while it is still the current store.
GameHost::~GameHost() {
    engine::Ads::SetService(nullptr);
    // Set only for Play; the other uses never replaced the installed service and leave it alone.
    if (games_) {
        engine::GamesServices::Set(previousGames_);
    }
    outside_.reset();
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

void GameHost::LoadPhysicsLayers(const std::string& contentDir) {
    const std::string file = contentDir + "/config/physics.json";
    // Both handlers reset the table, so a file that fails halfway leaves no mix of its layers and
    // the defaults. A ContentError goes on unchanged; another exception is wrapped into one, so
    // callers have a single type to catch.
    try {
        engine::PhysicsLayers::LoadContent(contentDir);
    } catch (const engine::ContentError&) {
        engine::PhysicsLayers::Reset();
        throw;
    } catch (const std::exception& e) {
        // Whatever the reader let through still names the file it came from.
        engine::PhysicsLayers::Reset();
        throw engine::ContentError(file, "", "", e.what());
    }
}

// The host cannot be copied, so it is built in place; when its constructor throws, emplace leaves
// the optional empty. Exceptions other than ContentError pass through to the caller.
bool OpenHost(std::optional<GameHost>& host, const HostOptions& options, HostUse use,
              std::ostream& err) {
    try {
        host.emplace(options, use);
    } catch (const engine::ContentError& e) {
        fmt::print(err, "{}\n", e.what());
        return false;
    }
    return true;
}

int RunHeadless(const HostOptions& options, std::ostream& out) {
    return RunHeadless(options, out, out);
}

// Returns 2 when something given to the run is refused (numbers, input script, content, scene) and
// 1 when the state file cannot be written. The checks come before the host, because opening it for
// Play creates the data folder and the log file.
int RunHeadless(const HostOptions& options, std::ostream& out, std::ostream& err) {
    if (std::string why = CheckRunNumbers(options); !why.empty()) {
        fmt::print(err, "{}\n", why);
        return 2;
    }
    if (!options.stateOut.empty()) {
        if (std::string why = PrepareOutputFile(options.stateOut); !why.empty()) {
            fmt::print(err, "cannot write the state to {}: {}\n", options.stateOut, why);
            return 1;
        }
    }
    InputDriver input(options.inputFile);
    if (!input.ok()) {
        fmt::print(err, "{}\n", input.error());
        return 2;
    }
    std::optional<GameHost> opened;
    if (!OpenHost(opened, options, HostUse::Play, err)) {
        return 2;
    }
    GameHost& host = *opened;
    // Declared after the host, so it is destroyed first, while the host's services are still
    // installed.
    engine::Runtime runtime;
    // Seeded before the scene loads, so that random draws made during loading repeat with the same
    // seed too.
    engine::Random::InitState(options.seed);
    std::string scene = options.scene;
    if (scene.empty()) {
        const auto& list = runtime.scenes().buildList();
        if (list.empty()) {
            fmt::print(err, "no scene to run: the build list is empty\n");
            return 2;
        }
        scene = list.front();
    }
    try {
        runtime.scenes().LoadNow(scene);
    } catch (const engine::ContentError& e) {
        fmt::print(err, "{}\n", e.what());
        return 2;
    }
    input.Attach(runtime);
    int frames = 0;
    // Counts the steps really taken: with 600 frames asked and a quit requested during the 100th
    // step, the loop ends with frames at 100, and that is the number printed.
    for (; frames < options.frames && !engine::Application::quitRequested(); ++frames) {
        runtime.Step(options.dt);
    }
    nlohmann::json state = engine::StateDump::Capture(runtime);
    // Added before the digest is taken, so the events sent count towards it along with the
    // captured state.
    state["analytics"] = host.analytics().Sent();
    fmt::print(out, "scene={} frames={} time={:.3f} digest={:016x}\n",
               runtime.scenes().activeScene(), frames, engine::Time::time(),
               engine::StateDump::Digest(state));
    if (!options.stateOut.empty()) {
        std::ofstream file(options.stateOut);
        file << state.dump(2) << "\n";
        // Closed before the test, since buffered output may fail only when it is flushed.
        file.close();
        if (!file) {
            fmt::print(err, "cannot write {}\n", options.stateOut);
            return 1;
        }
    }
    return 0;
}

// Errors are counted rather than ending the run, except where nothing is left to check: a missing
// content folder or an unreadable build list returns 1 at once. A ReadContent host skips the
// config files, so each is read here in its own try.
int Validate(const HostOptions& options, std::ostream& out) {
    std::optional<GameHost> opened;
    try {
        opened.emplace(options, HostUse::ReadContent);
    } catch (const engine::ContentError& e) {
        fmt::print(out, "{}\n", e.what());
        return 1;
    }
    GameHost& host = *opened;
    int failures = 0;
    // The scenes are still checked, against the default layers, so one run lists every error.
    try {
        GameHost::LoadPhysicsLayers(host.options().contentDir);
    } catch (const engine::ContentError& e) {
        fmt::print(out, "{}\n", e.what());
        ++failures;
    }
    // Every command that opens the saved state would refuse a key file without a usable key.
    try {
        engine::PrefsSecret::FromConfig(host.options().contentDir);
    } catch (const engine::ContentError& e) {
        fmt::print(out, "{}\n", e.what());
        ++failures;
    }
    try {
        engine::AdConfig::Load(host.options().contentDir);
    } catch (const engine::ContentError& e) {
        fmt::print(out, "{}\n", e.what());
        ++failures;
    }
    engine::Runtime runtime;
    std::vector<std::string> scenes;
    try {
        scenes = engine::BuildList::Read(host.options().contentDir);
    } catch (const engine::ContentError& e) {
        fmt::print(out, "{}\n", e.what());
        return 1;
    }
    engine::SceneLoader loader(host.options().contentDir);
    // The boot scene's tables are the ones a level is played with.
    std::optional<std::vector<std::unique_ptr<engine::GameObject>>> boot;
    for (const std::string& scene : scenes) {
        try {
            // The first scene is checked with a null pointer, as no boot tables are kept yet; once
            // the boot scene has loaded, the later ones are checked with its objects.
            std::vector<std::unique_ptr<engine::GameObject>> roots = loader.LoadScene(scene);
            const std::optional<std::string> broken =
                LevelRules::WithTablesOf(boot ? &*boot : nullptr, roots).Check(scene, roots);
            if (broken) {
                fmt::print(out, "{}\n", *broken);
                ++failures;
            } else {
                fmt::print(out, "ok {}\n", scene);
            }
            // Kept even when the rules found the scene broken, since it did load. The move empties
            // roots, so it has to come after the check. If the first scene throws while loading,
            // the later ones are checked without boot tables.
            if (!boot && scene == scenes.front()) {
                boot = std::move(roots);
            }
        } catch (const engine::ContentError& e) {
            fmt::print(out, "{}\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace host
