#pragma once

namespace game {

// Registers the component types of game/level with the type registry.
void RegisterLevelTypes();

}  // namespace game
