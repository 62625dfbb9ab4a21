#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace game {

// The translator's command line: show one entry, or check every language asset.
class TextTool {
public:
    // Builds the table of `language` (the system language when none is given) and writes entry
    // `entry` through get_string, then through GetLowerString, one line each.
    static void Print(int entry, const std::optional<std::string>& language, std::ostream& out);
    // Checks every XML language asset under `contentDir`: readable, at least 148 entries, none
    // empty but the reserved ones, reserved ones empty, the game's name kept, valid UTF-8.
    // Writes one line per problem and a summary; 0 when all are sound, 1 otherwise.
    static int Check(const std::string& contentDir, std::ostream& out);
};

}  // namespace game
