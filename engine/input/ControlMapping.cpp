/*
 * Turns the keys, d-pad and left stick of one InputState into a direction, held jump and throw
 * flags, and menu presses. No state is kept between calls, so the methods may be called in any
 * order. Stick() asks the keyboard first and then the gamepad, where the analog stick comes ahead
 * of the d-pad.
 */
#include "engine/input/ControlMapping.h"

#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

glm::vec2 ControlMapping::KeyboardStick(bool up, bool down, bool left, bool right) {
    glm::vec2 v((right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f));
    // Up and right give (1, 1) of length 1.414, returned as about (0.707, 0.707); the zero test
    // avoids dividing by 0.
    float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec2(0.0f);
}

glm::vec2 ControlMapping::KeyboardStick(const InputState& s) {
    return KeyboardStick(s.key(KeyCode::W) || s.key(KeyCode::UpArrow),
                         s.key(KeyCode::S) || s.key(KeyCode::DownArrow),
                         s.key(KeyCode::A) || s.key(KeyCode::LeftArrow),
                         s.key(KeyCode::D) || s.key(KeyCode::RightArrow));
}

glm::vec2 ControlMapping::GamepadStick(glm::vec2 raw, float deadZone) {
    float length = glm::length(raw);
    // The cap at 0.99 keeps the divisor 1 - deadZone above zero.
    deadZone = std::clamp(deadZone, 0.0f, 0.99f);
    // Written as a negation so that a NaN length also gives zero.
    if (!(length > deadZone)) {
        return glm::vec2(0.0f);
    }
    // Rescaled so that a push just past the dead zone is gentle, not a jump to 0.2.
    float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    // Keeps the direction and replaces the length: with a dead zone of 0.2, a push of 0.6 becomes
    // 0.4 / 0.8 = 0.5.
    return raw / length * scaled;
}

glm::vec2 ControlMapping::GamepadStick(const InputState& s) {
    glm::vec2 stick =
        GamepadStick(glm::vec2(s.axis(GamepadAxis::LeftX), s.axis(GamepadAxis::LeftY)));
    if (stick != glm::vec2(0.0f)) {
        return stick;
    }
    // The d-pad counts as a stick too.
    return KeyboardStick(s.button(GamepadButton::DpadUp), s.button(GamepadButton::DpadDown),
                         s.button(GamepadButton::DpadLeft), s.button(GamepadButton::DpadRight));
}

glm::vec2 ControlMapping::Stick(const InputState& s) {
    glm::vec2 keys = KeyboardStick(s);
    // W and S together cancel to zero, which lets the gamepad through.
    return keys != glm::vec2(0.0f) ? keys : GamepadStick(s);
}

bool ControlMapping::JumpHeld(const InputState& s) {
    return s.key(KeyCode::Space) || s.button(GamepadButton::South);
}

bool ControlMapping::ThrowHeld(const InputState& s) {
    return s.key(KeyCode::F) || s.button(GamepadButton::West);
}

bool ControlMapping::BackPressed(const InputState& s) {
    return s.keyDown(KeyCode::Escape) || s.buttonDown(GamepadButton::East);
}

glm::vec2 ControlMapping::NavigationStep(const InputState& s) {
    // One step a press. WASD is only ever the character's; the arrows move a focus only where
    // a canvas takes navigation.
    glm::vec2 step(0.0f);
    // The key and the d-pad pressed in one frame still make a single step.
    if (s.keyDown(KeyCode::UpArrow) || s.buttonDown(GamepadButton::DpadUp)) {
        step.y += 1.0f;
    }
    if (s.keyDown(KeyCode::DownArrow) || s.buttonDown(GamepadButton::DpadDown)) {
        step.y -= 1.0f;
    }
    if (s.keyDown(KeyCode::RightArrow) || s.buttonDown(GamepadButton::DpadRight)) {
        step.x += 1.0f;
    }
    if (s.keyDown(KeyCode::LeftArrow) || s.buttonDown(GamepadButton::DpadLeft)) {
        step.x -= 1.0f;
    }
    return step;
}

bool ControlMapping::SubmitPressed(const InputState& s) {
    return s.keyDown(KeyCode::Return) || s.buttonDown(GamepadButton::South);
}

}  // namespace engine
