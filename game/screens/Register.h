#pragma once

namespace game {

// Registers the component types of game/screens with the type registry.
void RegisterScreensTypes();

}  // namespace game
