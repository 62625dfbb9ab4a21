#pragma once

#include "engine/core/Component.h"

namespace game {

// The nitro power-up on the player character: whether it is held and whether it is burning. The
// speed run itself comes with the nitro.
class NitroScript : public engine::Component {
public:
    // Picked up this life.
    bool held = false;
    // Burning: the character rushes ahead.
    bool inUse = false;

    void GetNitro();
    void Reset();
    // The speed factor of the rush; the upgrade tables set it (level 1 until then).
    float GetSpeed() const { return kSpeedLevel1; }
    static constexpr float kSpeedLevel1 = 2.5f;

    void UseNitro();
    void StopUsingNitro();
    void RemoveNitro();
};

}  // namespace game
