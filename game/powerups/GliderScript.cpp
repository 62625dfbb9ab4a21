#include "game/powerups/GliderScript.h"

namespace game {

void GliderScript::GetGlider() {
    calls.emplace_back("GetGlider");
}

void GliderScript::Reset() {
    calls.emplace_back("Reset");
}

void GliderScript::UseGlider() {
    calls.emplace_back("UseGlider");
}

void GliderScript::StopUsingGlider() {
    calls.emplace_back("StopUsingGlider");
}

}  // namespace game
