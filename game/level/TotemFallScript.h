#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class BoxCollider;
class ParticleSystem;
class SphereCollider;
class GameObject;
}  // namespace engine

namespace game {

// A totem that turns to face the player inside its sphere and then topples onto them. A fall
// once started plays out to the end, player there or not.
class TotemFallScript : public engine::Component {
public:
    // Seconds between noticing the player and falling, and lying down.
    float timeFall = 3.0f;
    float timeGetUp = 3.0f;
    // The part that turns; this object when not set.
    engine::Ref<engine::GameObject> TotemTransform;
    engine::Ref<engine::Animator> myAnimator;
    // The falling body's collider, deadly only for the fall.
    engine::Ref<engine::BoxCollider> myCollider;
    engine::Ref<engine::ParticleSystem> groundParticles;
    std::string namePlayer = "Player";
    bool playerIn = false;
    bool canAttack = true;
    bool canRotate = true;
    // Put to sleep by the boost: no turning, no new fall, and a fall under way does no harm.
    bool sleeping = false;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The sleep boost's protocol.
    void DisableEnemy();
    void EnableEnemy();

private:
    engine::Routine Fall();

    engine::SphereCollider* detection_ = nullptr;
    engine::Ref<engine::GameObject> player_;
};

}  // namespace game
