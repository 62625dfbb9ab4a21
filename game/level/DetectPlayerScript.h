#pragma once

#include "engine/core/Component.h"

namespace game {

// A marker on a trap's trigger that levels place; it has no behaviour of its own.
class DetectPlayerScript : public engine::Component {};

}  // namespace game
