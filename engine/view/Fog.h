#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Linear distance fog for the whole scene, from the first enabled Fog.
class Fog : public Component {
public:
    glm::vec3 color{0.62f, 0.78f, 0.9f};
    float startDistance = 30.0f;
    float endDistance = 120.0f;

    // 0 up to the start distance, 1 from the end distance on.
    float AmountAt(float distance) const;
    static Fog* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
