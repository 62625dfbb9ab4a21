#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class PlayerController;

// The start or the end of a cannon ride. At the start the player is put in the cannon and
// carried by the animated ride platform; the end lets go of it. The platform is put back some
// time after the ride began.
class CanonJumpScript : public engine::Component {
public:
    engine::Ref<engine::Animator> animatorPlatform;
    engine::Ref<engine::GameObject> plateformGO;
    // This trigger ends a ride instead of starting one.
    bool stopForceJump = false;
    // Played on the platform when a ride starts; empty for none.
    std::string animName;
    // Where this trigger and the platform stood at creation.
    glm::vec3 savPos{0.0f};
    glm::vec3 defaultPos{0.0f};

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The ride is over: the platform goes home hidden, then shows again.
    void ResetPlatform();
    void ShowPlatform();

private:
    engine::Ref<PlayerController> rider_;
};

}  // namespace game
