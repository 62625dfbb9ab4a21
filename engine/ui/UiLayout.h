#pragma once

#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

// How an object's own space maps to the screen: screen = origin + scale * local.
struct UiLayout {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    Rect rect;  // in the object's own space
    bool operator==(const UiLayout&) const = default;
};

}  // namespace engine
