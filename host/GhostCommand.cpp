/*
 * Exports, imports and replays recorded runs. Export and replay start from the stored best run,
 * which must decode before it is used; import goes the other way, from a file through the same
 * decoder into a separate slot of the saved state. A replay is armed by a static flag of
 * GhostRecorderScript, set before the level's scene is played. The replay functions read the run
 * through a short-lived host that is closed before the scene gets its own.
 */
#include "host/GhostCommand.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentError.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GhostRecorderScript.h"
#include "game/progress/GhostCodec.h"
#include "game/progress/GhostRun.h"
#include "game/progress/GhostStore.h"
#include "host/GameHost.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

namespace host {
namespace {

// Level 3 gives "level_3"; the import check and both replays rely on this naming.
std::string SceneOf(int level) {
    return fmt::format("level_{}", level);
}

bool InBuildList(const std::string& scene) {
    engine::Runtime runtime;
    const auto& list = runtime.scenes().buildList();
    return std::find(list.begin(), list.end(), scene) != list.end();
}

std::string Date(std::int64_t seconds) {
    return fmt::format("{:%Y-%m-%d %H:%M} UTC", fmt::gmtime(static_cast<std::time_t>(seconds)));
}

// Dividing by 1000.0 keeps the fraction: 83456 ms prints as 83.46 s.
std::string Describe(const game::GhostRun& run) {
    return fmt::format("level {}, {:.2f} s, recorded {}", run.level, run.timeMs / 1000.0,
                       Date(run.recordedAt));
}

// The stored best run of `level`, decoded, or nothing with the reason in `why`.
std::optional<game::GhostRun> StoredBest(engine::PrefsStore& prefs, int level, std::string& why) {
    // Two different failures end in an empty result: no run stored, or one that does not decode.
    // `why` is written only then.
    std::optional<engine::StoredRun> stored = prefs.GetRun(level, game::GhostStore::kBest);
    if (!stored) {
        why = fmt::format("level {} has no recorded run yet: finish it once", level);
        return std::nullopt;
    }
    std::string error;
    std::optional<game::GhostRun> run = game::GhostCodec::Decode(stored->data, error);
    if (!run) {
        why = fmt::format("the recorded run of level {} cannot be used: {}", level, error);
    }
    return run;
}

}  // namespace

int RunGhostExport(const HostOptions& options, int level, const std::string& file,
                   std::ostream& out, std::ostream& err) {
    if (std::string why = PrepareOutputFile(file); !why.empty()) {
        fmt::print(err, "cannot write the run to {}: {}\n", file, why);
        return 1;
    }
    std::optional<GameHost> host;
    if (!OpenHost(host, options, HostUse::ReadSave, err)) {
        return 2;
    }
    std::string why;
    std::optional<game::GhostRun> run = StoredBest(host->prefs(), level, why);
    if (!run) {
        fmt::print(err, "{}\n", why);
        return 1;
    }
    // The bytes as kept, checked above: a decoded run encoded again could round differently.
    const std::string bytes = host->prefs().GetRun(level, game::GhostStore::kBest)->data;
    // Binary mode keeps the bytes from being translated on the way out, and an existing file is
    // replaced.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    if (!stream) {
        fmt::print(err, "cannot write {}\n", file);
        return 1;
    }
    fmt::print(out, "exported the run of {} to {} ({} bytes)\n", Describe(*run), file,
               bytes.size());
    return 0;
}

int RunGhostImport(const HostOptions& options, const std::string& file, std::ostream& out,
                   std::ostream& err) {
    std::error_code ec;
    // With the error code, a missing file is reported here instead of thrown.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        fmt::print(err, "cannot read {}: {}\n", file, ec.message());
        return 2;
    }
    // Measured before it is read: a huge file is refused without filling memory.
    if (size > game::GhostCodec::kMaxBytes) {
        fmt::print(err, "{} is refused: too large ({} bytes; a run is at most {})\n", file, size,
                   game::GhostCodec::kMaxBytes);
        return 2;
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream read;
    // Copying nothing marks `read` as failed, not `stream`, so an empty file passes the test below
    // and is left to the decoder as an empty string. A file that could not be opened is caught by
    // the test.
    read << stream.rdbuf();
    if (!stream) {
        fmt::print(err, "cannot read {}\n", file);
        return 2;
    }
    std::string error;
    // Decoded before the host opens, because ChangeSave creates the data folder and the log file;
    // a bad file leaves neither behind.
    std::optional<game::GhostRun> run = game::GhostCodec::Decode(read.str(), error);
    if (!run) {
        fmt::print(err, "{} is refused: {}\n", file, error);
        return 2;
    }
    std::optional<GameHost> host;
    if (!OpenHost(host, options, HostUse::ChangeSave, err)) {
        return 2;
    }
    if (!InBuildList(SceneOf(run->level))) {
        fmt::print(err, "{} is refused: this game has no level {}\n", file, run->level);
        return 2;
    }
    // Goes into its own slot, so the best run that export and replay read is not replaced.
    if (!game::GhostStore::Save(*run, game::GhostStore::kImported)) {
        fmt::print(err, "cannot keep the run: the saved state cannot be written\n");
        return 1;
    }
    fmt::print(out, "imported the run of {}: it races beside yours\n", Describe(*run));
    // The run is already kept at this point; a version mismatch adds a note but still returns 0.
    if (run->contentVersion != game::GhostStore::ContentVersion(run->level)) {
        fmt::print(out,
                   "note: it was recorded on another version of level {}, so it stays hidden "
                   "until the level matches\n",
                   run->level);
    }
    return 0;
}

std::string PrepareReplay(const HostOptions& options, int level, std::string& why) {
    {
        // The inner block destroys this host before returning. If it lived on, its destructor
        // would later clear the process-wide pointers of the host that plays the scene.
        std::optional<GameHost> host;
        try {
            host.emplace(options, HostUse::ReadSave);
        } catch (const engine::ContentError& e) {
            why = e.what();
            return {};
        }
        if (!StoredBest(host->prefs(), level, why)) {
            return {};
        }
    }
    // Left set on return, for the run the caller starts next; a level without a usable run returns
    // earlier and never arms it.
    game::GhostRecorderScript::replay = true;
    return SceneOf(level);
}

int RunReplayHeadless(const HostOptions& options, int level, std::ostream& out, std::ostream& err) {
    std::optional<game::GhostRun> run;
    {
        std::optional<GameHost> host;
        if (!OpenHost(host, options, HostUse::ReadSave, err)) {
            return 2;
        }
        std::string why;
        run = StoredBest(host->prefs(), level, why);
        if (!run) {
            fmt::print(err, "{}\n", why);
            return 1;
        }
    }
    // A copy, so the caller's options stay as they are. The frame count below drops the fraction
    // and adds one: 2250 ms at a delta of 0.5 gives 3.25 / 0.5 = 6.5, so 6 + 1 = 7 frames, or 3.5
    // s.
    HostOptions replay = options;
    replay.scene = SceneOf(level);
    // The whole run and a second more, at the run's frame delta.
    replay.frames = static_cast<int>((run->timeMs / 1000.0 + 1.0) / options.dt) + 1;
    replay.inputFile.clear();
    game::GhostRecorderScript::replay = true;
    int code = RunHeadless(replay, out, err);
    // Static, so it would otherwise turn later runs in this process into replays as well.
    game::GhostRecorderScript::replay = false;
    if (code == 0) {
        fmt::print(out, "replay level={} time={:.2f} recorded=\"{}\" poses={}\n", level,
                   run->timeMs / 1000.0, Date(run->recordedAt), run->poses.size());
    }
    return code;
}

}  // namespace host
