#pragma once

namespace game {

// Registers every component type of the game, folder by folder.
void RegisterGameTypes();

}  // namespace game
