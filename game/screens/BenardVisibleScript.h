#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

// On an advice sign's visible mesh: the character emerges and speaks 3 s after the sign comes
// on screen, and hides as soon as it leaves.
class BenardVisibleScript : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::Animator> imageAnim;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    engine::Routine Appear();

    engine::RoutineId appearing_ = 0;
};

}  // namespace game
