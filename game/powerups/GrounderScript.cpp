#include "game/powerups/GrounderScript.h"

namespace game {

void GrounderScript::GetGrounder() {
    held = true;
    pounding = false;
    landings = 0;
}

void GrounderScript::Reset() {
    RemoveBonus();
}

void GrounderScript::UseGrounder() {
    pounding = true;
}

// The pound reached the ground.
void GrounderScript::DamageAround() {
    pounding = false;
    ++landings;
}

void GrounderScript::RemoveBonus() {
    held = false;
    pounding = false;
    landings = 0;
}

}  // namespace game
