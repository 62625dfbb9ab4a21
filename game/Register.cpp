#include "game/Register.h"

namespace game {

void RegisterGameTypes() {}

}  // namespace game
