#pragma once

#include "engine/data/EnumNames.h"

#include <array>

namespace engine {

// The keys the game and the desktop host use.
enum class KeyCode {
    None,
    W,
    A,
    S,
    D,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    F11,
    F,
    Count
};
template <>
struct EnumNames<KeyCode> {
    static constexpr std::array names{
        "None",       "W",     "A",      "S",      "D",         "UpArrow", "DownArrow", "LeftArrow",
        "RightArrow", "Space", "Escape", "Return", "Backspace", "Tab",     "F11",       "F"};
};

// Gamepad buttons by position: south is the bottom face button, east the right one.
enum class GamepadButton {
    South,
    East,
    West,
    North,
    Start,
    Back,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
template <>
struct EnumNames<GamepadButton> {
    static constexpr std::array names{"South",  "East",     "West",         "North",
                                      "Start",  "Back",     "LeftShoulder", "RightShoulder",
                                      "DpadUp", "DpadDown", "DpadLeft",     "DpadRight"};
};

// Gamepad axes, -1..1 (triggers 0..1); y is up, as the joystick reports it.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

}  // namespace engine
