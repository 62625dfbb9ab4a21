#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
class SphereCollider;
}  // namespace engine

namespace game {

// What the totems share: a sphere that notices the player, a part that turns to face them each
// physics step, an attack started once the totem can attack again, and the sleep boost's
// protocol. Each totem says what its attack is.
class TotemScript : public engine::Component {
public:
    // The part that turns and the totem's animator; this object's when not set.
    engine::Ref<engine::GameObject> TotemTransform;
    engine::Ref<engine::Animator> myAnimator;
    std::string namePlayer = "Player";
    bool playerIn = false;
    bool canAttack = true;
    bool canRotate = true;
    // Put to sleep by the boost: no turning, no new attack, and one under way does no harm.
    bool sleeping = false;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The sleep boost's protocol.
    void DisableEnemy();
    void EnableEnemy();

protected:
    // The attack, played out to its end once started, player there or not.
    virtual engine::Routine Attack() = 0;

private:
    engine::SphereCollider* detection_ = nullptr;
    engine::Ref<engine::GameObject> player_;
};

}  // namespace game
