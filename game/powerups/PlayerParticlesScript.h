#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

// The character's burn after touching fire: flames for a while, then smoke that fades.
class PlayerParticlesScript : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particlesFire;
    engine::Ref<engine::ParticleSystem> particlesSmoke;

    // Called by fire zones; touching fire again starts the flames' time over.
    void Fire();
    // Timed steps of the burn.
    void StopFire();
    void StopSmoke();
};

}  // namespace game
