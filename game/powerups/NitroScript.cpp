#include "game/powerups/NitroScript.h"

namespace game {

void NitroScript::GetNitro() {
    held = true;
}

void NitroScript::Reset() {
    RemoveNitro();
}

void NitroScript::UseNitro() {
    inUse = true;
}

void NitroScript::StopUsingNitro() {
    inUse = false;
}

void NitroScript::RemoveNitro() {
    held = false;
    inUse = false;
}

}  // namespace game
