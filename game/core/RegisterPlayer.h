#pragma once

namespace game {

// Registers the player character's types (controller, slope probe, shield) and the minimal
// teleporter it drives with the type registry.
void RegisterPlayerTypes();

}  // namespace game
