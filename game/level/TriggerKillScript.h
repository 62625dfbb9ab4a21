#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

// A kill box: a trigger volume that hits the player and kills the crabs that enter it. Its
// enabled flag arms it.
class TriggerKillScript : public engine::Component {
public:
    // The tag that marks the player.
    std::string namePlayer = "Player";

    void OnTriggerEnter(engine::Collider& other) override;

    // The sleep boost's protocol: disarm and arm.
    void DisableEnemy();
    void EnableEnemy();
};

}  // namespace game
