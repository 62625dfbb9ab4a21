#include "game/powerups/GliderScript.h"

namespace game {

void GliderScript::GetGlider() {
    held = true;
}

void GliderScript::Reset() {
    held = false;
    inUse = false;
}

void GliderScript::UseGlider() {
    inUse = true;
}

void GliderScript::StopUsingGlider() {
    inUse = false;
}

}  // namespace game
