#include "game/core/TeleportDarknessScript.h"

namespace game {

void TeleportDarknessScript::GetBackLight() {
    calls.emplace_back("GetBackLight");
}

}  // namespace game
