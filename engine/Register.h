#pragma once

namespace engine {

// Registers every component type of the engine, folder by folder, once per process; later calls
// do nothing.
void RegisterEngineTypes();

}  // namespace engine
