#pragma once

namespace game {

// Registers the component types of game/services with the type registry.
void RegisterServicesTypes();

}  // namespace game
