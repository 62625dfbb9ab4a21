#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Animator;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace game {

class SleepScript;
class TriggerKillScript;

// A hammer whose head carries a kill box, armed for a moment after each strike. Asleep, it
// finishes the strike under way and starts no other.
class HammerTwoScript : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;
    // Seconds of the pause before the next strike.
    float speed = 1.0f;
    engine::Ref<engine::ParticleSystem> groundParticles;
    // The head landing.
    engine::Ref<engine::AudioSource> soundHit;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<TriggerKillScript> boxKill;
    engine::Ref<SleepScript> mySleep;
    bool canHit = true;

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Routine Strike();
    void Arm(bool armed);
};

}  // namespace game
