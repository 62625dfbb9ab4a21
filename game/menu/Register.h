#pragma once

namespace game {

// Registers the component types of game/menu with the type registry.
void RegisterMenuTypes();

}  // namespace game
