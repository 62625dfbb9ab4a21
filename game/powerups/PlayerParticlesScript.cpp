/*
 * Plays flames for three seconds and then smoke for four, each step scheduling the next by name.
 */
#include "game/powerups/PlayerParticlesScript.h"

#include "engine/anim/ParticleSystem.h"

namespace game {
namespace {

constexpr double kFireSeconds = 3.0;
// Counted from the end of the flames.
constexpr double kSmokeSeconds = 4.0;

}  // namespace

void PlayerParticlesScript::Fire() {
    // Touched at 0 and again at 3.5 seconds, the first burn's StopSmoke, due at 7, would cut off
    // the smoke begun at 6.5.
    CancelInvoke("StopSmoke");
    CancelInvoke("StopFire");
    if (particlesFire) {
        particlesFire->Play();
    }
    Invoke("StopFire", kFireSeconds);
}

void PlayerParticlesScript::StopFire() {
    if (particlesFire) {
        particlesFire->Stop();
    }
    if (particlesSmoke) {
        particlesSmoke->Play();
    }
    Invoke("StopSmoke", kSmokeSeconds);
}

void PlayerParticlesScript::StopSmoke() {
    if (particlesSmoke) {
        particlesSmoke->Stop();
    }
}

}  // namespace game
