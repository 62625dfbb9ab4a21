#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Starting a level from the menu: its number read from text, and its scene loaded only when
// the build has it.
class LevelScene {
public:
    // The level number a text holds, or nothing (with a log line) when it holds none.
    static std::optional<int> ParseNumber(std::string_view text);
    // Whether the build list has the scene; when it lacks it, says so in the log.
    static bool IsPlayable(const std::string& scene);
    // Loads the scene at the end of the frame; a scene the build list lacks is refused (with
    // IsPlayable's log line) and the current scene stays.
    static bool Load(const std::string& scene);
};

}  // namespace game
