#include "game/powerups/BoostScript.h"

namespace game {

// The timer started: the choice of boost is over.
void BoostScript::HideBoost() {
    shown = false;
}

// The level starts again from its beginning, where a boost may be chosen.
void BoostScript::ResetBoost() {
    shown = true;
}

}  // namespace game
