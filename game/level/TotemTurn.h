#pragma once

namespace engine {
class Transform;
}

namespace game {

// One physics step of a totem turning to face the player: a slerp towards the look rotation by
// the step times four, then only the turn about the vertical is kept.
void TurnTotemTowards(engine::Transform& totem, const engine::Transform& player, float step);

}  // namespace game
