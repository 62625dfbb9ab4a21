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
    // Disarmed by the sleep, so that waking arms it again; a box that was already disarmed
    // stays so.
    bool asleep = false;

    void OnTriggerEnter(engine::Collider& other) override;

    // The sleep boost's protocol: disarm, and arm again only what the sleep disarmed.
    void DisableEnemy();
    void EnableEnemy();
    // A trap's cycle arming or disarming its box; it overrules a sleep under way.
    void SetArmedByCycle(bool armed);
};

}  // namespace game
