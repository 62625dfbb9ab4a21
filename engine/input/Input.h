#pragma once

#include "engine/input/InputCodes.h"
#include "engine/input/InputState.h"

#include <glm/glm.hpp>

namespace engine {

// What components ask of the player's devices this frame, from the current world's input
// system: keys, the back key, gamepad buttons and axes, touches and the mouse.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The platform's back key (Escape, the gamepad's east button, a scripted back).
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }

    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);
    static float GetAxis(GamepadAxis axis);

    static int touchCount();
    static Touch GetTouch(int index);
    static glm::vec2 mousePosition();
    // Only the primary button is tracked: 0.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static const InputState& state();
};

}  // namespace engine
