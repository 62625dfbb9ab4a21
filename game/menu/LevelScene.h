#pragma once

#include <string>

namespace game {

// Starting a level from the menu: its scene loaded only when the build has it.
class LevelScene {
public:
    // Whether the build list has the scene; when it lacks it, says so in the log.
    static bool IsPlayable(const std::string& scene);
    // Loads the scene at the end of the frame; a scene the build list lacks is refused (with
    // IsPlayable's log line) and the current scene stays.
    static bool Load(const std::string& scene);
};

}  // namespace game
