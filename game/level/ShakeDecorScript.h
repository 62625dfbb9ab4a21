#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

// A plant or a decor that shakes, with a puff of leaves, as the player brushes in and out of it.
class ShakeDecorScript : public engine::Component {
public:
    // A big shake instead of the light one.
    bool strong = false;
    // May be absent: not every decor sheds leaves.
    engine::Ref<engine::ParticleSystem> leaf;
    // Its own animator when left empty.
    engine::Ref<engine::Animator> myAnimator;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Shake(engine::Collider& other);
};

}  // namespace game
