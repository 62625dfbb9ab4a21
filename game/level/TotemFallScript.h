#pragma once

#include "engine/core/Ref.h"
#include "game/level/TotemScript.h"

namespace engine {
class AudioSource;
class BoxCollider;
class ParticleSystem;
}  // namespace engine

namespace game {

// A totem that turns to face the player inside its sphere and then topples onto them. A fall
// once started plays out to the end, player there or not.
class TotemFallScript : public TotemScript {
public:
    // Seconds between noticing the player and falling, and lying down.
    float timeFall = 3.0f;
    float timeGetUp = 3.0f;
    // The falling body's collider, deadly only for the fall.
    engine::Ref<engine::BoxCollider> myCollider;
    engine::Ref<engine::ParticleSystem> groundParticles;
    // The body hitting the ground.
    engine::Ref<engine::AudioSource> soundFall;

protected:
    engine::Routine Attack() override;
};

}  // namespace game
