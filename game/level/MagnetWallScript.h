#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine

namespace game {

// A magnetic wall: while something is inside its volume it pulls the airborne player towards
// itself, a fraction of the way every physics step, and lets go once the player stands.
class MagnetWallScript : public engine::Component {
public:
    // The player's mover and its object, found by the name "Tirlo" at creation.
    engine::Ref<engine::CharacterController> player;
    engine::Ref<engine::GameObject> playerTransform;
    bool inside = false;
    // Fraction of the remaining distance per second; set in the scene.
    float speed = 0.0f;
    // The pull target; this object when not set.
    engine::Ref<engine::GameObject> myTransform;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
