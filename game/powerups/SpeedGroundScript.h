#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

// A speed strip: the first time the player crosses it, a short burst of double speed, its sound
// and its arrows lighting up. It fires once per level load.
class SpeedGroundScript : public engine::Component {
public:
    engine::Ref<engine::AudioSource> clipSpeed;
    std::vector<engine::Ref<engine::Animator>> animGround;
    // Set once the strip has fired.
    bool onlyOnce = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
