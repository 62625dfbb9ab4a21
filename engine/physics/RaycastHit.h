#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

// What a ray or sphere cast hit. The pointers are valid until the world changes (keep a Ref).
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // Along the cast, from its origin (for a sphere cast, how far its centre travelled).
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

}  // namespace engine
