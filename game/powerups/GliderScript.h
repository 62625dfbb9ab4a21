#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The glider power-up on the player character. For now only what the level state calls,
// recorded; the flight itself comes with the glider.
class GliderScript : public engine::Component {
public:
    // The operations called so far, by name, in order.
    std::vector<std::string> calls;

    void GetGlider();
    void Reset();
    // The speed factor while gliding; the upgrade tables set it (level 1 until then).
    float speed = 2.4f;

    void UseGlider();
    void StopUsingGlider();
};

}  // namespace game
