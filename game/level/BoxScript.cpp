#include "game/level/BoxScript.h"

namespace game {

void BoxScript::Explode() {
    calls.emplace_back("Explode");
}

}  // namespace game
