#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The games-service component (sign-in, leaderboards, achievements). For now only the part the
// wallet needs: the achievements unlocked; reporting them comes with the service.
class GooglePlayGamesScript : public engine::Component {
public:
    // Achievements unlocked so far, each once, in the order first unlocked ("stars_3" ...).
    std::vector<std::string> unlocked;

    void UnlockAchievement(const std::string& achievement);
};

}  // namespace game
