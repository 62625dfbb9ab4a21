#pragma once

#include <glm/glm.hpp>

namespace engine {

struct InputState;

// How desktop controls stand in for the touch controls: keys and the left stick give the
// joystick's vector, space or the south button is the jump button, F or the west button the
// throw button, Escape or the east button the back key.
class ControlMapping {
public:
    // Radial: the stick reads 0 inside it, and rises from 0 at its edge to 1 at full tilt.
    static constexpr float kGamepadDeadZone = 0.2f;

    // Unit length or zero: a diagonal is as fast as a straight push; opposite keys cancel.
    static glm::vec2 KeyboardStick(bool up, bool down, bool left, bool right);
    // WASD or the arrows.
    static glm::vec2 KeyboardStick(const InputState& state);
    static glm::vec2 GamepadStick(glm::vec2 raw, float deadZone = kGamepadDeadZone);
    static glm::vec2 GamepadStick(const InputState& state);
    // The keyboard when it is pressed, otherwise the gamepad.
    static glm::vec2 Stick(const InputState& state);
    static bool JumpHeld(const InputState& state);
    static bool ThrowHeld(const InputState& state);
    // The back key went down this frame.
    static bool BackPressed(const InputState& state);
    // Menus: the arrow keys or the d-pad pressed this frame, as a step (x right, y up); the
    // press of Return or the south button.
    static glm::vec2 NavigationStep(const InputState& state);
    static bool SubmitPressed(const InputState& state);
};

}  // namespace engine
