#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class LevelDataScript;

// A barrel: bursts once at the player's touch and may drop one gold or, now and then, five.
class ExplodeBarrilScript : public engine::Component {
public:
    std::string explodeParticles;
    std::string goldCanvas;
    std::string goldCanvasFive;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> barrilExplode;
    engine::Ref<engine::AudioSource> gold;
    bool reward = true;
    engine::Ref<LevelDataScript> levelData;
    bool onlyOnce = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Reward();
};

}  // namespace game
