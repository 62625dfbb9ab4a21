#include "game/services/GooglePlayGamesScript.h"

namespace game {

void GooglePlayGamesScript::UnlockAchievement(const std::string& achievement) {
    achievementRequests.push_back(achievement);
}

}  // namespace game
