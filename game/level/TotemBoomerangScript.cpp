/*
 * Plays one throw as a timed routine: notice, arm or disarm the kill box, launch, hold the facing
 * for the flight, then come back and rest. The base class starts it from its physics step while
 * canAttack is set, so the routine clears that flag first and sets it last, which keeps throws
 * from overlapping.
 */
#include "game/level/TotemBoomerangScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/level/TriggerKillScript.h"

namespace game {

namespace {
constexpr float kNotice = 0.5f;
constexpr float kToLaunch = 0.3f;
constexpr float kBeforeAim = 0.3f;
constexpr float kFlight = 1.2f;
constexpr float kToComeback = 0.3f;
}  // namespace

void TotemBoomerangScript::Awake() {
    TotemScript::Awake();
    if (!boomerangKill && boomerangAnim) {
        boomerangKill = boomerangAnim->gameObject().GetComponentInChildren<TriggerKillScript>(true);
    }
}

engine::Routine TotemBoomerangScript::Attack() {
    canAttack = false;
    co_await engine::Wait(kNotice);
    // Asleep when the throw comes, the boomerang flies disarmed.
    const bool harmless = sleeping;
    if (boomerangKill) {
        boomerangKill->SetArmedByCycle(!harmless);
    }
    if (myAnimator) {
        myAnimator->CrossFade("Launch_Boomerang", kToLaunch);
    }
    if (boomerangAnim) {
        boomerangAnim->CrossFade("attackBoomerang", kToLaunch);
    }
    if (soundThrow) {
        soundThrow->Play();
    }
    co_await engine::Wait(kBeforeAim);
    // The totem still turns for the first 0.3 seconds of the launch, then holds its aim during the
    // flight.
    canRotate = false;
    co_await engine::Wait(kFlight);
    canRotate = true;
    if (myAnimator) {
        myAnimator->CrossFade("Boomerange_Comeback", kToComeback);
    }
    // With the default frequency of 3, a full throw takes 0.5 + 0.3 + 1.2 + 3 = 5 seconds.
    co_await engine::Wait(frequency);
    if (harmless && boomerangKill) {
        boomerangKill->SetArmedByCycle(true);
    }
    canAttack = true;
}

}  // namespace game
