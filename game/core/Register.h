#pragma once

namespace game {

// Registers the component types of game/core with the type registry.
void RegisterCoreTypes();

}  // namespace game
