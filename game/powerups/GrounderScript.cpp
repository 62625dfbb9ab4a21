#include "game/powerups/GrounderScript.h"

namespace game {

void GrounderScript::GetGrounder() {
    calls.emplace_back("GetGrounder");
}

void GrounderScript::Reset() {
    calls.emplace_back("Reset");
}

}  // namespace game
