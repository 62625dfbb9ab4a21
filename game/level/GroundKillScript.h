#pragma once

#include "engine/core/Component.h"

namespace game {

// Fatal ground: whoever is tagged as the player and falls on it dies, shield or not. No arming
// switch: the sleep boost does not reach it.
class GroundKillScript : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
