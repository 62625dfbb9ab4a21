#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class SleepScript;

// Starts its animator a while after the level starts, so that like things placed in a row move
// out of step; a thing put to sleep meanwhile stays still.
class DelayAnimatorScript : public engine::Component {
public:
    // Seconds after the first frame.
    float time = 0.0f;
    // May be absent: then nothing holds the animator back.
    engine::Ref<SleepScript> sleepScript;
    // Its own animator when left empty.
    engine::Ref<engine::Animator> myAnimator;

    void Awake() override;
    void Start() override;
    void LateEnable();
};

}  // namespace game
