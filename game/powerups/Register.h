#pragma once

namespace game {

// Registers the component types of game/powerups with the type registry.
void RegisterPowerupsTypes();

}  // namespace game
