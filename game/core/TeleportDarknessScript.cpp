#include "game/core/TeleportDarknessScript.h"

namespace game {

void TeleportDarknessScript::GetBackLight() {
    dark = false;
}

}  // namespace game
