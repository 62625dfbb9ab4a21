#include "game/level/TotemFallScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/TotemTurn.h"

namespace game {

namespace {
constexpr float kToAttack = 0.3f;
// The body is deadly for these two halves of the fall; it stops turning between them.
constexpr float kFallFirstHalf = 0.25f;
constexpr float kFallSecondHalf = 0.25f;
constexpr float kToRise = 0.3f;
constexpr float kRise = 1.0f;
}  // namespace

void TotemFallScript::Awake() {
    if (!TotemTransform) {
        TotemTransform = &gameObject();
    }
    if (!myAnimator) {
        myAnimator = GetComponent<engine::Animator>();
    }
    detection_ = GetComponent<engine::SphereCollider>();
}

void TotemFallScript::FixedUpdate() {
    if (!playerIn || !player_ || sleeping) {
        return;
    }
    if (canRotate && TotemTransform) {
        TurnTotemTowards(TotemTransform->transform(), player_->transform(),
                         engine::Time::fixedDeltaTime());
    }
    if (canAttack) {
        StartRoutine(Fall());
    }
}

engine::Routine TotemFallScript::Fall() {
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
    co_await engine::Wait(timeGetUp);
    if (myAnimator) {
        myAnimator->CrossFade("Rise", kToRise);
    }
    co_await engine::Wait(kRise);
    canAttack = true;
    canRotate = true;
}

void TotemFallScript::OnTriggerEnter(engine::Collider& other) {
    if (!enabled() || !other.CompareTag(namePlayer)) {
        return;
    }
    player_ = &other.gameObject();
    playerIn = true;
}

void TotemFallScript::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(namePlayer)) {
        playerIn = false;
    }
}

void TotemFallScript::DisableEnemy() {
    sleeping = true;
    // The switched-off sphere sends no exit; waking sends a fresh enter if the player is there.
    playerIn = false;
    if (detection_) {
        detection_->SetEnabled(false);
    }
}

void TotemFallScript::EnableEnemy() {
    sleeping = false;
    if (detection_) {
        detection_->SetEnabled(true);
    }
}

}  // namespace game
