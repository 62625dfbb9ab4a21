#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
}  // namespace engine

namespace game {

// A magnet: while something is inside its volume it draws the falling player towards its own
// position, a fraction of the way every physics step. Landing or rising ends the pull.
class MagnetScript : public engine::Component {
public:
    // The mover of "Tirlo", found at creation; its object carries the character's position.
    engine::Ref<engine::CharacterController> player;
    bool inside = false;
    // Fraction of the remaining distance per second; set in the scene.
    float speed = 0.0f;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
