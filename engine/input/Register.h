#pragma once

namespace engine {

// Registers the touch controls (TouchJoystick, TouchButton).
void RegisterInputTypes();

}  // namespace engine
