#include "game/level/BoxScript.h"

namespace game {

void BoxScript::Explode() {
    broken = true;
}

}  // namespace game
