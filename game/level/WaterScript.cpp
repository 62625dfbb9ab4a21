#include "game/level/WaterScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/view/MeshRenderer.h"

#include <cmath>

namespace game {

void WaterScript::Start() {
    if (!materialWater) {
        materialWater = GetComponent<engine::MeshRenderer>();
    }
}

void WaterScript::FixedUpdate() {
    // The texture repeats every width, so only the fraction matters; keeping it there spares
    // the float its precision after hours of play.
    const double widths = engine::Time::time() * static_cast<double>(speed_water);
    mainTextureOffset = glm::vec2(static_cast<float>(widths - std::floor(widths)), 0.0f);
    if (materialWater) {
        materialWater->material.textureOffset = mainTextureOffset;
    }
}

}  // namespace game
