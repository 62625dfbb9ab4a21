#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks an axe in a scene; it does nothing of its own. Registered so that scenes holding it load.
class AxeScript : public engine::Component {};

}  // namespace game
