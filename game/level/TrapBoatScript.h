#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// A rocking boat: only the pace of its animation is its own. What hurts on it carries kill boxes.
class TrapBoatScript : public engine::Component {
public:
    float speed = 1.0f;
    // The boat's animator; the one on this object when not set.
    engine::Ref<engine::Animator> myAnimator;

    void Awake() override;
};

}  // namespace game
