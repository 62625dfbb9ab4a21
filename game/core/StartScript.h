#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class LevelDataScript;

// The start line: the character crossing it fires the starting gun and starts the level clock.
class StartScript : public engine::Component {
public:
    engine::Ref<engine::Animator> gunAnim;
    engine::Ref<engine::ParticleSystem> playParticles;
    // The sound source on this object.
    engine::Ref<engine::AudioSource> pistolAudio;
    // Found by "LevelData".
    engine::Ref<LevelDataScript> levelData;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
