#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the end of a level in the scene; the finish itself is the finish button's.
class EndLevelScript : public engine::Component {};

}  // namespace game
