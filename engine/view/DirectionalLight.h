#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Sunlight along the transform's forward axis, with the ambient light of the scene.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambientColor{0.42f, 0.45f, 0.52f};

    // The direction the light travels (world space, unit length).
    glm::vec3 direction() const;
    // The first enabled light of the current world, or null.
    static DirectionalLight* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
