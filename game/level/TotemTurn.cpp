#include "game/level/TotemTurn.h"

#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

namespace {
constexpr float kTurnRate = 4.0f;
}

void TurnTotemTowards(engine::Transform& totem, const engine::Transform& player, float step) {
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

}  // namespace game
