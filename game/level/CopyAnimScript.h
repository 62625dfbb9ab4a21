#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// Mirrors another character's animation (a double, a shadow): each frame it takes over the
// first of the followed animator's movement bools that it has not set yet.
class CopyAnimScript : public engine::Component {
public:
    engine::Ref<engine::Animator> followAnim;
    // Its own animator when left empty.
    engine::Ref<engine::Animator> myAnimator;

    void Awake() override;
    void Update() override;
};

}  // namespace game
