#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// The colour the cameras clear to while enabled, in place of their own background: a lighting
// rig switched on and off as one object brings its sky along with its light and fog.
class Sky : public Component {
public:
    glm::vec4 color{0.45f, 0.72f, 0.92f, 1.0f};

    // The first enabled sky of the current world, or null.
    static Sky* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
