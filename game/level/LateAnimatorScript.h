#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// Starts its animator a while after the level starts, to put like things out of step.
class LateAnimatorScript : public engine::Component {
public:
    // Seconds after the first frame.
    float offTime = 0.0f;
    // Its own animator when left empty.
    engine::Ref<engine::Animator> myAnimator;

    void Awake() override;
    void Start() override;
    void LateEnable();
};

}  // namespace game
