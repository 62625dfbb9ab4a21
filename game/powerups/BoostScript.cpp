#include "game/powerups/BoostScript.h"

namespace game {

void BoostScript::HideBoost() {
    calls.emplace_back("HideBoost");
}

}  // namespace game
