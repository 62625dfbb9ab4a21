#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The ground-pound power-up on the player character. For now only what the level state calls,
// recorded; the pound itself comes with the ground pound.
class GrounderScript : public engine::Component {
public:
    // The operations called so far, by name, in order.
    std::vector<std::string> calls;

    void GetGrounder();
    void Reset();
    void UseGrounder();
    void DamageAround();
    void RemoveBonus();
};

}  // namespace game
