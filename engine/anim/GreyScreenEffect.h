#pragma once

#include "engine/core/Component.h"

namespace engine {

// A full-screen grey-out on a camera: the renderer desaturates the camera's picture by
// `intensity` while the component is enabled (switched on while the player is dead).
class GreyScreenEffect : public Component {
public:
    float intensity = 1.0f;

    // What the renderer applies: 0 when disabled or inactive.
    float effectiveIntensity() const;
};

}  // namespace engine
