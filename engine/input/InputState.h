#pragma once

#include "engine/input/InputCodes.h"

#include <glm/glm.hpp>

#include <array>
#include <bitset>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen this frame, in pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// What the player is pressing this frame: held keys and buttons, what went down or up since
// the last frame, gamepad axes, touches and the mouse.
struct InputState {
    std::bitset<kKeyCount> keys;
    std::bitset<kKeyCount> keysDown;
    std::bitset<kKeyCount> keysUp;
    std::bitset<kGamepadButtonCount> buttons;
    std::bitset<kGamepadButtonCount> buttonsDown;
    std::bitset<kGamepadButtonCount> buttonsUp;
    std::array<float, kGamepadAxisCount> axes{};
    std::vector<Touch> touches;
    glm::vec2 mousePosition{0.0f};
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;

    bool key(KeyCode k) const { return keys.test(static_cast<size_t>(k)); }
    bool keyDown(KeyCode k) const { return keysDown.test(static_cast<size_t>(k)); }
    bool keyUp(KeyCode k) const { return keysUp.test(static_cast<size_t>(k)); }
    bool button(GamepadButton b) const { return buttons.test(static_cast<size_t>(b)); }
    bool buttonDown(GamepadButton b) const { return buttonsDown.test(static_cast<size_t>(b)); }
    bool buttonUp(GamepadButton b) const { return buttonsUp.test(static_cast<size_t>(b)); }
    float axis(GamepadAxis a) const { return axes[static_cast<size_t>(a)]; }
};

}  // namespace engine
