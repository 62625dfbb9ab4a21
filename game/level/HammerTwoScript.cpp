/*
 * Cycles a hammer from FixedUpdate, with canHit allowing one Strike at a time. Strike arms the
 * kill box, plays the swing and landing effects, disarms the box and pauses before the next round.
 * Sleep is tested only where a strike would begin, so the disarming step is not skipped by falling
 * asleep midway.
 */
#include "game/level/HammerTwoScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/view/TrailRenderer.h"
#include "game/level/TriggerKillScript.h"
#include "game/powerups/SleepScript.h"

namespace game {

namespace {
constexpr float kToGround = 0.2f;
constexpr float kTrailAfterGround = 0.2f;
// With the two above, the box stays armed 1.4 s from the strike.
constexpr float kArmedAfterTrail = 1.0f;
// Handed to CrossFade and not waited on: with a speed of 1, the next strike may start 1 s after
// the fade begins.
constexpr float kToIdle = 3.0f;
}  // namespace

void HammerTwoScript::Awake() {
    if (!myAnimator) {
        myAnimator = GetComponent<engine::Animator>();
    }
    if (!mySleep) {
        mySleep = GetComponent<SleepScript>();
    }
}

void HammerTwoScript::FixedUpdate() {
    if (canHit && !(mySleep && mySleep->sleep)) {
        StartRoutine(Strike());
    }
}

engine::Routine HammerTwoScript::Strike() {
    Arm(true);
    canHit = false;
    if (trail) {
        trail->emitting = true;
    }
    if (myAnimator) {
        myAnimator->Play("HammerHit");
    }
    co_await engine::Wait(kToGround);
    if (groundParticles) {
        groundParticles->Play();
    }
    if (soundHit) {
        soundHit->Play();
    }
    co_await engine::Wait(kTrailAfterGround);
    if (trail) {
        trail->emitting = false;
    }
    co_await engine::Wait(kArmedAfterTrail);
    Arm(false);
    if (myAnimator) {
        myAnimator->CrossFade("HammerIdle", kToIdle);
    }
    // Counted after disarming: a speed of 1 makes the whole cycle about 1.4 + 1 = 2.4 s.
    co_await engine::Wait(speed);
    canHit = true;
}

void HammerTwoScript::Arm(bool armed) {
    if (boxKill) {
        boxKill->SetArmedByCycle(armed);
    }
}

}  // namespace game
