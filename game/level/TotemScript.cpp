#include "game/level/TotemScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

namespace {

constexpr float kTurnRate = 4.0f;

// One physics step of turning to face the player: a slerp towards the look rotation by the step
// times four, then only the turn about the vertical is kept.
void TurnTowards(engine::Transform& totem, const engine::Transform& player, float step) {
    const glm::vec3 toPlayer = player.position() - totem.position();
    if (glm::length(toPlayer) < 1e-5f) {
        return;
    }
    const glm::vec3 dir = glm::normalize(toPlayer);
    // Straight up or down has no yaw to aim at.
    if (std::abs(dir.y) > 0.9999f) {
        return;
    }
    // +z forward, y up: the left-handed look rotation maps +z onto dir.
    const glm::quat look = glm::quatLookAtLH(dir, glm::vec3(0, 1, 0));
    const glm::quat turned = glm::slerp(totem.rotation(), look, step * kTurnRate);
    const glm::vec3 forward = turned * glm::vec3(0, 0, 1);
    float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    totem.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
}

}  // namespace

void TotemScript::Awake() {
    if (!TotemTransform) {
        TotemTransform = &gameObject();
    }
    if (!myAnimator) {
        myAnimator = GetComponent<engine::Animator>();
    }
    detection_ = GetComponent<engine::SphereCollider>();
}

void TotemScript::FixedUpdate() {
    if (!playerIn || !player_ || sleeping) {
        return;
    }
    if (canRotate && TotemTransform) {
        TurnTowards(TotemTransform->transform(), player_->transform(),
                    engine::Time::fixedDeltaTime());
    }
    if (canAttack) {
        StartRoutine(Attack());
    }
}

void TotemScript::OnTriggerEnter(engine::Collider& other) {
    if (!enabled() || !other.CompareTag(namePlayer)) {
        return;
    }
    player_ = &other.gameObject();
    playerIn = true;
}

void TotemScript::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(namePlayer)) {
        playerIn = false;
    }
}

void TotemScript::DisableEnemy() {
    sleeping = true;
    // The switched-off sphere sends no exit; waking sends a fresh enter if the player is there.
    playerIn = false;
    if (detection_) {
        detection_->SetEnabled(false);
    }
}

void TotemScript::EnableEnemy() {
    sleeping = false;
    if (detection_) {
        detection_->SetEnabled(true);
    }
}

}  // namespace game
