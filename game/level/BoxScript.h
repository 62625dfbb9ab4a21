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

// A crate: the player or a breaker on its layer bursts it once, and a player's touch may drop
// one gold; a ground-pound crate only opens to the blast.
class BoxScript : public engine::Component {
public:
    std::string explodeParticles;
    std::string goldCanvas;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> barrilExplode;
    engine::Ref<engine::AudioSource> goldSounds;
    bool reward = true;
    bool grounderOnly = false;
    engine::Ref<LevelDataScript> levelData;
    bool onlyOnce = false;
    bool broken = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Explode();
    void Reward();
};

}  // namespace game
