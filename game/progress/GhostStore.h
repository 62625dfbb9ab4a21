#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class GhostRun;

// Where recorded runs live: in the saved state, one per level and kind, encoded as exported
// files are. A run shows only on the content it was recorded on.
class GhostStore {
public:
    // The player's own best run, and one brought from another machine.
    static constexpr std::string_view kBest = "best";
    static constexpr std::string_view kImported = "imported";

    // What a level's run was recorded on: a digest of the level's scene file, so that a run of
    // an older layout is not raced. Empty when the scene cannot be read.
    static std::string ContentVersion(int level);

    // The stored run, or nothing: none stored, or one that fails its check (logged).
    static std::optional<GhostRun> Load(int level, std::string_view kind);
    // Replaces the level's run of that kind; false (logged) when the saved state cannot take it.
    static bool Save(const GhostRun& run, std::string_view kind);

    // Whether a finished run replaces the stored best: none stored, one of other content, or a
    // slower one. An equal time keeps the older run.
    static bool Beats(const GhostRun& run, const std::optional<GhostRun>& stored);
};

}  // namespace game
