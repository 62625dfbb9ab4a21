#pragma once

#include "host/HostOptions.h"

#include <iosfwd>
#include <memory>
#include <optional>

namespace engine {
class PrefsStore;
class JsonlAnalytics;
class LocalAdNetwork;
class GamesService;
class LocalGamesService;
}  // namespace engine

namespace host {

class OutsideServices;

// What a command does with the game, which decides what the host opens for it.
enum class HostUse {
    Play,         // runs the game: saved state read-write, analytics, log file, physics layers
    ChangeSave,   // prefs set and reset: saved state read-write and the log file
    ReadSave,     // prefs list and get: saved state read-only; nothing is written
    ReadContent,  // validate, text: content only; saved state in memory; nothing is written
};

// The process-wide set-up shared by every command: folders, language, logs, saved state,
// analytics and type registration. Undone when destroyed.
class GameHost {
public:
    // A content folder that is not there, or a config file the use needs that cannot be used
    // (physics layers for Play, the obscured key when the saved state is opened), throws
    // engine::ContentError naming the file, before anything is written.
    explicit GameHost(const HostOptions& options, HostUse use = HostUse::Play);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    const HostOptions& options() const { return options_; }
    engine::PrefsStore& prefs() { return *prefs_; }
    // Only for Play; the others send no events.
    engine::JsonlAnalytics& analytics() { return *analytics_; }
    // Only for Play: the games service of this machine, kept in the data folder.
    engine::LocalGamesService& games() { return *games_; }

    // Every engine, game and sample type the content may name.
    static void RegisterAllTypes();
    // Reads <contentDir>/config/physics.json into the process's layer table (a missing file is
    // the defaults). A file that cannot be used throws engine::ContentError naming it and leaves
    // the defaults in place.
    static void LoadPhysicsLayers(const std::string& contentDir);

private:
    HostOptions options_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    std::unique_ptr<engine::JsonlAnalytics> analytics_;
    std::unique_ptr<engine::LocalAdNetwork> ads_;
    std::unique_ptr<engine::LocalGamesService> games_;
    engine::GamesService* previousGames_ = nullptr;
    // Consent dialog, social service, web requests: only for Play.
    std::unique_ptr<OutsideServices> outside_;
};

// Opens the host for `use` into `host`. A content error (see the constructor) is printed to `err`
// as it stands and gives false, `host` left empty.
bool OpenHost(std::optional<GameHost>& host, const HostOptions& options, HostUse use,
              std::ostream& err);

// Runs a scene on the virtual clock and prints one summary line; 0 on success. Bad numbers, an
// output file that cannot be written and a bad input script are refused before the run opens
// anything. Errors go to `err`; the overload without it writes them to `out`.
int RunHeadless(const HostOptions& options, std::ostream& out, std::ostream& err);
int RunHeadless(const HostOptions& options, std::ostream& out);
// Loads every scene of the build list; prints each content error, those of the config files
// (physics layers, obscured key) too; 0 when all load.
int Validate(const HostOptions& options, std::ostream& out);

}  // namespace host
