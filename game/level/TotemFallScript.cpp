#include "game/level/TotemFallScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"

namespace game {

namespace {
constexpr float kToAttack = 0.3f;
// The body is deadly for these two halves of the fall; it stops turning between them.
constexpr float kFallFirstHalf = 0.25f;
constexpr float kFallSecondHalf = 0.25f;
constexpr float kToRise = 0.3f;
constexpr float kRise = 1.0f;
}  // namespace

engine::Routine TotemFallScript::Attack() {
    canAttack = false;
    co_await engine::Wait(timeFall);
    // Asleep when the fall comes, it falls harmlessly.
    if (myCollider && !sleeping) {
        myCollider->SetEnabled(true);
    }
    if (myAnimator) {
        myAnimator->CrossFade("Attack", kToAttack);
    }
    co_await engine::Wait(kFallFirstHalf);
    canRotate = false;
    co_await engine::Wait(kFallSecondHalf);
    if (myCollider) {
        myCollider->SetEnabled(false);
    }
    if (groundParticles) {
        groundParticles->Play();
    }
    if (soundFall) {
        soundFall->Play();
    }
    co_await engine::Wait(timeGetUp);
    if (myAnimator) {
        myAnimator->CrossFade("Rise", kToRise);
    }
    co_await engine::Wait(kRise);
    canAttack = true;
    canRotate = true;
}

}  // namespace game
