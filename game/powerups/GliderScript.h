#pragma once

#include "engine/core/Component.h"

namespace game {

// The glider power-up on the player character: whether it is held and whether it is open. The
// flight itself comes with the glider.
class GliderScript : public engine::Component {
public:
    // Picked up this life; the player can open it in the air.
    bool held = false;
    // Open: the character is gliding.
    bool inUse = false;

    void GetGlider();
    void Reset();
    // The speed factor while gliding; the upgrade tables set it (level 1 until then).
    float speed = 2.4f;

    void UseGlider();
    void StopUsingGlider();
};

}  // namespace game
