#pragma once

namespace host {

// Registers every component type of the engine, the game and the sample scene.
void RegisterAll();

}  // namespace host
