#pragma once

namespace engine {

// Registers the physics components and their scene fields with the type registry.
void RegisterPhysicsTypes();

}  // namespace engine
