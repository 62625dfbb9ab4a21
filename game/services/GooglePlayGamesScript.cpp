#include "game/services/GooglePlayGamesScript.h"

#include <algorithm>

namespace game {

void GooglePlayGamesScript::UnlockAchievement(const std::string& achievement) {
    // Unlocking is for good: asking again, as every menu visit's recount does, changes nothing.
    if (std::find(unlocked.begin(), unlocked.end(), achievement) == unlocked.end()) {
        unlocked.push_back(achievement);
    }
}

}  // namespace game
