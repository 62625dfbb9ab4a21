/*
 * Runs the plate's endless retract, warn and strike loop as one routine, with its id kept in
 * cycle_ so that it can be stopped. Start and EnableEnemy both schedule LaunchAttack after the
 * delay. DisableEnemy cancels that schedule and the loop, leaving the plate retracted and
 * disarmed.
 */
#include "game/level/TrapSpikeScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace game {

namespace {
constexpr float kToWait = 1.0f;
constexpr float kToSleep = 0.3f;
constexpr float kToAttack = 0.05f;
}  // namespace

void TrapSpikeScript::Awake() {
    if (!anim) {
        anim = GetComponent<engine::Animator>();
    }
}

void TrapSpikeScript::Start() {
    Invoke("LaunchAttack", delay);
}

void TrapSpikeScript::LaunchAttack() {
    // Zero means no loop is held; an earlier one is stopped first, so two never drive the same
    // collider.
    if (cycle_ != 0) {
        StopRoutine(cycle_);
    }
    cycle_ = StartRoutine(Cycle());
}

engine::Routine TrapSpikeScript::Cycle() {
    for (;;) {
        if (anim) {
            anim->CrossFade("TrapWait", kToWait);
        }
        Arm(false);
        co_await engine::Wait(attackFrequency);
        if (anim) {
            anim->CrossFade("trapBeforeAttack", timeBeforeAttack);
        }
        // The warning blend fills this whole wait and the collider arms only after it. By default
        // a cycle lasts 5 + 0.3 + 2 = 7.3 seconds.
        co_await engine::Wait(timeBeforeAttack);
        Arm(true);
        if (anim) {
            anim->CrossFade("TrapAttack", kToAttack);
        }
        if (soundAttack) {
            soundAttack->Play();
        }
        co_await engine::Wait(timeOut);
    }
}

void TrapSpikeScript::Arm(bool armed) {
    if (boxCollider) {
        boxCollider->SetEnabled(armed);
    }
}

void TrapSpikeScript::DisableEnemy() {
    // A launch still waiting out its delay would otherwise start the loop on a sleeping plate.
    CancelInvoke();
    if (anim) {
        anim->CrossFade("TrapWait", kToSleep);
    }
    Arm(false);
    if (cycle_ != 0) {
        StopRoutine(cycle_);
        cycle_ = 0;
    }
    SetEnabled(false);
}

void TrapSpikeScript::EnableEnemy() {
    // Awake, it keeps its rhythm.
    if (enabled()) {
        return;
    }
    if (!emptyGO || emptyGO->activeInHierarchy()) {
        Invoke("LaunchAttack", delay);
    }
    SetEnabled(true);
}

}  // namespace game
