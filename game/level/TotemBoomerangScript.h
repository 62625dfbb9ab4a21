#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
class SphereCollider;
}  // namespace engine

namespace game {

class TriggerKillScript;

// A totem that turns to face the player inside its sphere and throws its boomerang, which
// carries a kill box along its flight. A throw once started plays out to the end.
class TotemBoomerangScript : public engine::Component {
public:
    // Seconds of rest after a throw.
    float frequency = 3.0f;
    engine::Ref<engine::Animator> boomerangAnim;
    // The part that turns and the totem's animator; this object's when not set.
    engine::Ref<engine::GameObject> TotemTransform;
    engine::Ref<engine::Animator> myAnimator;
    // The boomerang's kill box; the first under the boomerang when not set.
    engine::Ref<TriggerKillScript> boomerangKill;
    std::string namePlayer = "Player";
    bool playerIn = false;
    bool canAttack = true;
    bool canRotate = true;
    // Put to sleep by the boost: no turning, no new throw, and a throw under way does no harm.
    bool sleeping = false;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void DisableEnemy();
    void EnableEnemy();

private:
    engine::Routine Throw();

    engine::SphereCollider* detection_ = nullptr;
    engine::Ref<engine::GameObject> player_;
};

}  // namespace game
