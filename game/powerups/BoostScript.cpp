#include "game/powerups/BoostScript.h"

namespace game {

void BoostScript::HideBoost() {
    calls.emplace_back("HideBoost");
}

void BoostScript::ResetBoost() {
    calls.emplace_back("ResetBoost");
}

}  // namespace game
