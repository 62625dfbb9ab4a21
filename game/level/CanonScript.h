#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// A cannon: it charges and fires its bullet every few seconds. The bullet carries the kill box
// and its flight is its own animation.
class CanonScript : public engine::Component {
public:
    // Seconds between two shots, and before the first.
    float attackFrequency = 5.0f;
    float delay = 0.0f;
    engine::Ref<engine::Animator> bulletAnim;
    // The shot.
    engine::Ref<engine::AudioSource> soundShoot;
    // The bullet's object, taken from its animator when not set; the cannon's own animator.
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::Animator> myAnimator;
    // Shots fired, for the state dump.
    int shots = 0;

    void Awake() override;
    void Start() override;

    void LaunchAttack();
    // The sleep boost's protocol.
    void DisableEnemy();
    void EnableEnemy();

private:
    engine::Routine Cycle();

    engine::RoutineId cycle_ = 0;
};

}  // namespace game
