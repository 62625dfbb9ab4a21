#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class MeshRenderer;
}

namespace game {

// A decorative water surface whose main texture scrolls sideways with game time.
class WaterScript : public engine::Component {
public:
    // Texture widths per second.
    float speed_water = 0.3f;
    // The water renderer, taken before the first frame; its material is its own.
    engine::Ref<engine::MeshRenderer> materialWater;
    // The main texture's offset, in texture widths; what a textured renderer draws from.
    glm::vec2 mainTextureOffset{0.0f};

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
