#include "game/level/TotemBoomerangScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/TotemTurn.h"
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
    if (!TotemTransform) {
        TotemTransform = &gameObject();
    }
    if (!myAnimator) {
        myAnimator = GetComponent<engine::Animator>();
    }
    if (!boomerangKill && boomerangAnim) {
        boomerangKill = boomerangAnim->gameObject().GetComponentInChildren<TriggerKillScript>(true);
    }
    detection_ = GetComponent<engine::SphereCollider>();
}

void TotemBoomerangScript::FixedUpdate() {
    if (!playerIn || !player_ || sleeping) {
        return;
    }
    if (canRotate && TotemTransform) {
        TurnTotemTowards(TotemTransform->transform(), player_->transform(),
                         engine::Time::fixedDeltaTime());
    }
    if (canAttack) {
        StartRoutine(Throw());
    }
}

engine::Routine TotemBoomerangScript::Throw() {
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
    co_await engine::Wait(kBeforeAim);
    canRotate = false;
    co_await engine::Wait(kFlight);
    canRotate = true;
    if (myAnimator) {
        myAnimator->CrossFade("Boomerange_Comeback", kToComeback);
    }
    co_await engine::Wait(frequency);
    if (harmless && boomerangKill) {
        boomerangKill->SetArmedByCycle(true);
    }
    canAttack = true;
}

void TotemBoomerangScript::OnTriggerEnter(engine::Collider& other) {
    if (!enabled() || !other.CompareTag(namePlayer)) {
        return;
    }
    player_ = &other.gameObject();
    playerIn = true;
}

void TotemBoomerangScript::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(namePlayer)) {
        playerIn = false;
    }
}

void TotemBoomerangScript::DisableEnemy() {
    sleeping = true;
    playerIn = false;
    if (detection_) {
        detection_->SetEnabled(false);
    }
}

void TotemBoomerangScript::EnableEnemy() {
    sleeping = false;
    if (detection_) {
        detection_->SetEnabled(true);
    }
}

}  // namespace game
