#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The nitro power-up on the player character. For now only what the level state calls,
// recorded; the speed run itself comes with the nitro.
class NitroScript : public engine::Component {
public:
    // The operations called so far, by name, in order.
    std::vector<std::string> calls;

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
