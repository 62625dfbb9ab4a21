#include "game/powerups/NitroScript.h"

namespace game {

void NitroScript::GetNitro() {
    calls.emplace_back("GetNitro");
}

void NitroScript::Reset() {
    calls.emplace_back("Reset");
}

void NitroScript::UseNitro() {
    calls.emplace_back("UseNitro");
}

void NitroScript::StopUsingNitro() {
    calls.emplace_back("StopUsingNitro");
}

void NitroScript::RemoveNitro() {
    calls.emplace_back("RemoveNitro");
}

}  // namespace game
