/*
 * Moves recorded runs between memory and the saved state. Save stores the encoded run with a few
 * of its fields copied beside it, and Load decodes that data and rejects what does not fit.
 * ContentVersion gives the stamp a run carries, and Beats compares the stamps before the times.
 * Load does not compare stamps itself, so a caller that cares about the layout has to.
 */
#include "game/progress/GhostStore.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/progress/GhostCodec.h"
#include "game/progress/GhostRun.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace game {

std::string GhostStore::ContentVersion(int level) {
    std::ifstream file(
        fmt::format("{}/scenes/level_{}.json", engine::Application::contentPath(), level),
        std::ios::binary);
    if (!file) {
        return {};
    }
    // FNV-1a over the file's bytes: any change of the layout gives another version.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::istreambuf_iterator<char> it(file), end; it != end; ++it) {
        hash ^= static_cast<unsigned char>(*it);
        hash *= 0x100000001b3ull;
    }
    // The level number is part of the stamp, so two levels with identical scene files still
    // differ. The hash is padded to 16 hex digits.
    return fmt::format("level_{}:{:016x}", level, hash);
}

std::optional<GhostRun> GhostStore::Load(int level, std::string_view kind) {
    std::optional<engine::StoredRun> stored = engine::PrefsStore::Current().GetRun(level, kind);
    if (!stored) {
        return std::nullopt;
    }
    std::string error;
    std::optional<GhostRun> run = GhostCodec::Decode(stored->data, error);
    if (!run) {
        engine::Log::Warning("ghost: the {} run of level {} is not used: {}", kind, level, error);
        return std::nullopt;
    }
    // The level inside the decoded data must agree with the one it was stored under.
    if (run->level != level) {
        engine::Log::Warning("ghost: the {} run stored for level {} is of level {}", kind, level,
                             run->level);
        return std::nullopt;
    }
    return run;
}

bool GhostStore::Save(const GhostRun& run, std::string_view kind) {
    engine::StoredRun stored;
    stored.level = run.level;
    stored.kind = kind;
    stored.timeMs = run.timeMs;
    stored.recordedAt = run.recordedAt;
    stored.contentVersion = run.contentVersion;
    stored.data = GhostCodec::Encode(run);
    return engine::PrefsStore::Current().SetRun(stored);
}

// Times count only between equal stamps: against a stored 61000 ms, 60999 wins and 61000 does not.
bool GhostStore::Beats(const GhostRun& run, const std::optional<GhostRun>& stored) {
    return !stored || stored->contentVersion != run.contentVersion || run.timeMs < stored->timeMs;
}

}  // namespace game
