#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The games-service component (sign-in, leaderboards, achievements). For now only the part the
// wallet needs: achievement requests, recorded in order; reporting them comes with the service.
class GooglePlayGamesScript : public engine::Component {
public:
    // Achievement names asked for, in order ("stars_3", "first_medal" ...).
    std::vector<std::string> achievementRequests;

    void UnlockAchievement(const std::string& achievement);
};

}  // namespace game
