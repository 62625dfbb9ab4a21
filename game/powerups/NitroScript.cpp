#include "game/powerups/NitroScript.h"

namespace game {

void NitroScript::GetNitro() {
    calls.emplace_back("GetNitro");
}

void NitroScript::Reset() {
    calls.emplace_back("Reset");
}

}  // namespace game
