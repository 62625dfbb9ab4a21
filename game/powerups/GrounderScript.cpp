#include "game/powerups/GrounderScript.h"

namespace game {

void GrounderScript::GetGrounder() {
    calls.emplace_back("GetGrounder");
}

void GrounderScript::Reset() {
    calls.emplace_back("Reset");
}

void GrounderScript::UseGrounder() {
    calls.emplace_back("UseGrounder");
}

void GrounderScript::DamageAround() {
    calls.emplace_back("DamageAround");
}

void GrounderScript::RemoveBonus() {
    calls.emplace_back("RemoveBonus");
}

}  // namespace game
