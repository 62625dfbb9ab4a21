#pragma once

namespace game {

// Registers the component types of game/progress with the type registry.
void RegisterProgressTypes();

}  // namespace game
