#pragma once

#include <glm/glm.hpp>

namespace engine {

// One pointer (a finger or the mouse) as the UI sees it, in screen pixels from the bottom left.
struct PointerEvent {
    // Touches count from 0; the mouse is kMouse; synthetic clicks are kScripted.
    static constexpr int kMouse = -1;
    static constexpr int kScripted = -2;

    int pointerId = kMouse;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
};

}  // namespace engine
