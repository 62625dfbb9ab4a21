#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a scene's switch object; it does nothing of its own. Registered so that scenes holding it
// load.
class EnableSceneScript : public engine::Component {};

}  // namespace game
