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

// A hammer that strikes over and over. Its own trigger volume kills at every phase of the
// swing; the sleep boost does not reach it.
class HammerScript : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;
    // Seconds of the recharge pause.
    float speed = 1.0f;
    engine::Ref<engine::ParticleSystem> groundParticles;
    // The head landing.
    engine::Ref<engine::AudioSource> soundHit;
    engine::Ref<engine::TrailRenderer> trail;
    bool canHit = true;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Strike();
};

}  // namespace game
