#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The boost bar of a level (shield, sleep, speed). For now only what the level state calls,
// recorded; the boosts themselves come with the bar.
class BoostScript : public engine::Component {
public:
    // The operations called so far, by name, in order.
    std::vector<std::string> calls;

    void HideBoost();
    void ResetBoost();
};

}  // namespace game
