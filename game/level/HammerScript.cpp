/*
 * Repeats a strike for as long as the component updates. Update starts Strike when canHit is set;
 * Strike clears it, steps through swing, landing and recharge by timed waits, then sets it again.
 * Contact is handled apart from this cycle, and OnTriggerEnter reads none of its state.
 */
#include "game/level/HammerScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/view/TrailRenderer.h"
#include "game/core/PlayerController.h"

namespace game {

namespace {
constexpr float kToGround = 0.4f;
constexpr float kTrailAfterGround = 0.2f;
constexpr float kRise = 1.0f;
}  // namespace

void HammerScript::Awake() {
    if (!myAnimator) {
        myAnimator = GetComponent<engine::Animator>();
    }
}

void HammerScript::Update() {
    if (canHit) {
        StartRoutine(Strike());
    }
}

engine::Routine HammerScript::Strike() {
    // Cleared ahead of the first wait, or later frames would start overlapping strikes.
    canHit = false;
    if (trail) {
        trail->emitting = true;
    }
    if (myAnimator) {
        myAnimator->Play("hit");
        myAnimator->SetBool("recharge", false);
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
    co_await engine::Wait(kRise);
    if (myAnimator) {
        myAnimator->SetBool("recharge", true);
    }
    // The earlier waits add up to 1.6 s, so a speed of 1 gives a strike about every 2.6 s.
    co_await engine::Wait(speed);
    canHit = true;
}

void HammerScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (auto* player = other.GetComponent<PlayerController>()) {
        player->hit(true, gameObject().name());
    }
}

}  // namespace game
