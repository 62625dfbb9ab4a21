#include "game/level/CanonJumpScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerController.h"

namespace game {

namespace {
constexpr double kRideLength = 5.7;
constexpr double kShowDelay = 0.2;
}  // namespace

void CanonJumpScript::Awake() {
    savPos = transform().position();
    if (plateformGO) {
        defaultPos = plateformGO->transform().position();
    }
}

void CanonJumpScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    auto* player = other.GetComponent<PlayerController>();
    if (!player) {
        return;
    }
    if (stopForceJump) {
        player->StopForceJump();
        return;
    }
    // The cannon is busy until its platform is back: a ride started again half-way would
    // snap the platform home with the rider on it.
    if (IsInvoking()) {
        return;
    }
    if (plateformGO) {
        plateformGO->SetActive(true);
    }
    if (animatorPlatform) {
        animatorPlatform->SetEnabled(true);
        if (!animName.empty()) {
            animatorPlatform->Play(animName, 0, 0.0f);
        }
    }
    rider_ = player;
    player->ForceJump(transform().position(), plateformGO.get());
    Invoke("ResetPlatform", kRideLength);
}

void CanonJumpScript::ResetPlatform() {
    // A rider still on board would vanish with the platform and keep waiting for an end that
    // never comes: the ride ends here and the body is let go where it is. One who has moved on
    // (to another cannon, say) is left alone.
    PlayerController* rider = rider_.get();
    if (rider && plateformGO && rider->transform().IsChildOf(plateformGO->transform())) {
        rider->StopForceJump();
        rider->transform().SetParent(nullptr, true);
    }
    rider_.reset();
    if (plateformGO) {
        plateformGO->SetActive(false);
    }
    if (animatorPlatform) {
        animatorPlatform->SetEnabled(false);
    }
    if (plateformGO) {
        plateformGO->transform().SetPosition(defaultPos);
    }
    Invoke("ShowPlatform", kShowDelay);
}

void CanonJumpScript::ShowPlatform() {
    transform().SetPosition(savPos);
    if (plateformGO) {
        plateformGO->SetActive(true);
    }
}

}  // namespace game
