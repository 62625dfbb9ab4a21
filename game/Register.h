#pragma once

namespace game {

// Registers every component type of the game, folder by folder, once per process; later calls
// do nothing.
void RegisterGameTypes();

}  // namespace game
