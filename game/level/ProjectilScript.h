#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

// The TNT pick-up: the player takes it once, and again after each throw.
class ProjectilScript : public engine::Component {
public:
    bool taken = false;

    void OnTriggerEnter(engine::Collider& other) override;

    void LateAllowTaken();
    void AllowTaken();
};

}  // namespace game
