#pragma once

#include "host/HostOptions.h"

#include <iosfwd>
#include <memory>

namespace engine {
class PrefsStore;
class JsonlAnalytics;
}  // namespace engine

namespace host {

// The process-wide set-up shared by every command: folders, language, logs, saved state,
// analytics and type registration. Undone when destroyed.
class GameHost {
public:
    explicit GameHost(const HostOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    const HostOptions& options() const { return options_; }
    engine::PrefsStore& prefs() { return *prefs_; }
    engine::JsonlAnalytics& analytics() { return *analytics_; }

    // Every engine, game and sample type the content may name.
    static void RegisterAllTypes();

private:
    HostOptions options_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    std::unique_ptr<engine::JsonlAnalytics> analytics_;
};

// Runs a scene on the virtual clock and prints one summary line; 0 on success.
int RunHeadless(const HostOptions& options, std::ostream& out);
// Loads every scene of the build list; prints each content error; 0 when all load.
int Validate(const HostOptions& options, std::ostream& out);

}  // namespace host
