#include "game/powerups/GliderScript.h"

namespace game {

void GliderScript::GetGlider() {
    calls.emplace_back("GetGlider");
}

void GliderScript::Reset() {
    calls.emplace_back("Reset");
}

}  // namespace game
