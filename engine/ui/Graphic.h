#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Something the UI draws in its RectTransform: a colour, and whether it catches touches
// (a graphic that catches them hides whatever lies beneath from the pointer).
class Graphic : public Component {
public:
    static constexpr uint32_t kRole = kRoleGraphic;
    using RoleOwner = Graphic;
    Graphic() { AddRole(kRole); }
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
};

}  // namespace engine
