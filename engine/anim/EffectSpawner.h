#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace engine {

class GameObject;

// Spawns one-shot effect prefabs: instantiated at a pose and destroyed once over.
class EffectSpawner {
public:
    // `lifetime` 0 lets the effect's particle systems decide (AutoDestroy). Null when the prefab
    // cannot be loaded (logged).
    static GameObject* Spawn(std::string_view prefab, const glm::vec3& position,
                             const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                             float lifetime = 0.0f);
};

}  // namespace engine
