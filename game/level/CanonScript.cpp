/*
 * Fires a bullet in an endless charge, shoot and wait cycle. Start and EnableEnemy schedule
 * LaunchAttack after the delay, and it runs Cycle as a routine whose id is kept in cycle_.
 * DisableEnemy uses that id to stop the firing.
 */
#include "game/level/CanonScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
constexpr float kToCharge = 0.1f;
constexpr float kCharge = 0.2f;
constexpr float kToIdle = 0.3f;
}  // namespace

void CanonScript::Awake() {
    if (!myAnimator) {
        myAnimator = GetComponent<engine::Animator>();
    }
    if (!bullet && bulletAnim) {
        bullet = &bulletAnim->gameObject();
    }
}

void CanonScript::Start() {
    Invoke("LaunchAttack", delay);
}

void CanonScript::LaunchAttack() {
    // Stopping the old routine first keeps two cycles from firing side by side.
    if (cycle_ != 0) {
        StopRoutine(cycle_);
    }
    cycle_ = StartRoutine(Cycle());
}

engine::Routine CanonScript::Cycle() {
    for (;;) {
        if (myAnimator) {
            myAnimator->CrossFade("Charge", kToCharge);
        }
        co_await engine::Wait(kCharge);
        if (bullet) {
            bullet->SetActive(true);
        }
        if (bulletAnim) {
            bulletAnim->Play("bulletShoot", -1, 0.0f);
        }
        if (soundShoot) {
            soundShoot->Play();
        }
        ++shots;
        // The charge adds to this wait: with the default 5 s, shots come about 5.2 s apart.
        co_await engine::Wait(attackFrequency);
    }
}

void CanonScript::DisableEnemy() {
    // A launch still waiting for its delay would otherwise start a cycle on a sleeping cannon.
    CancelInvoke();
    if (myAnimator) {
        myAnimator->CrossFade("Idle", kToIdle);
    }
    if (cycle_ != 0) {
        StopRoutine(cycle_);
        cycle_ = 0;
    }
    SetEnabled(false);
}

void CanonScript::EnableEnemy() {
    if (enabled()) {
        return;
    }
    CancelInvoke("LaunchAttack");
    Invoke("LaunchAttack", delay);
    SetEnabled(true);
}

}  // namespace game
