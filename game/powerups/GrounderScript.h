#pragma once

#include "engine/core/Component.h"

namespace game {

// The ground-pound power-up on the player character: whether it is held, whether a pound is
// on its way down, and how many have landed. The shock wave itself comes with the ground pound.
class GrounderScript : public engine::Component {
public:
    // Picked up this life.
    bool held = false;
    // Diving to the ground.
    bool pounding = false;
    // Pounds that reached the ground since it was picked up.
    int landings = 0;

    void GetGrounder();
    void Reset();
    void UseGrounder();
    void DamageAround();
    void RemoveBonus();
};

}  // namespace game
