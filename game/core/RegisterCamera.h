#pragma once

namespace game {

// Registers the camera follow, camera zones, touch controls and level start components (fields
// and operations) with the type registry.
void RegisterCameraTypes();

}  // namespace game
