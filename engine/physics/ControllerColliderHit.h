#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Transform;

// One solid collider that a CharacterController touched while it moved.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    // Where the capsule touched it, in world space.
    glm::vec3 point{0.0f};
    // Pointing from the touched surface towards the mover.
    glm::vec3 normal{0.0f};
    // The direction of the Move that made the contact, and its length.
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;

    Transform& transform() const;
    const std::string& tag() const;
};

}  // namespace engine
