#pragma once

#include <string>

namespace game {

// The games service's identifiers of the game's achievements and level leaderboards, by their
// constant names ("achievement_first_medal", "leaderboard_ranking_3"). The values are the game's
// registration with the service, kept in content/config/games.json.
class GPGSIds {
public:
    static constexpr const char* kConfigFile = "config/games.json";

    // The identifier of a constant; empty for a name the configuration lacks.
    static const std::string& Get(const std::string& constantName);
    // The board of level 1 to 16; empty for any other level.
    static const std::string& Leaderboard(int level);
};

}  // namespace game
