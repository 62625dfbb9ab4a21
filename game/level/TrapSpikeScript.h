#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Animator;
class BoxCollider;
class GameObject;
}  // namespace engine

namespace game {

// A spike plate: retracted, a short warning, then the spikes out and deadly, over and over.
// Neighbouring plates are set apart by their start delay.
class TrapSpikeScript : public engine::Component {
public:
    // Seconds retracted, of warning and extended in each cycle.
    float attackFrequency = 5.0f;
    float timeBeforeAttack = 0.3f;
    float timeOut = 2.0f;
    // Seconds before the first cycle, and before the first after a sleep.
    float delay = 0.0f;
    // While this object is active the plate restarts after a sleep; empty counts as active.
    engine::Ref<engine::GameObject> emptyGO;
    // The kill volume, armed only while the spikes are out.
    engine::Ref<engine::BoxCollider> boxCollider;
    // The spikes coming out.
    engine::Ref<engine::AudioSource> soundAttack;
    // The plate's animator; the one on this object when not set.
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void Start() override;

    void LaunchAttack();
    // The sleep boost's protocol.
    void DisableEnemy();
    void EnableEnemy();

private:
    engine::Routine Cycle();
    void Arm(bool armed);

    engine::RoutineId cycle_ = 0;
};

}  // namespace game
