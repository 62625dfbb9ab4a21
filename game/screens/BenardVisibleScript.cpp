#include "game/screens/BenardVisibleScript.h"

#include "engine/anim/Animator.h"

namespace game {

namespace {

// The sign has been on screen this long before the character comes up.
constexpr double kEmergeDelay = 3.0;
// And the character has been up this long before it speaks.
constexpr double kChatDelay = 1.0;

void Play(const engine::Ref<engine::Animator>& animator, const char* state) {
    if (animator) {
        animator->Play(state, -1, 0.0f);
    }
}

}  // namespace

void BenardVisibleScript::OnBecameVisible() {
    // A return before the appearance played waits the full time again.
    if (appearing_ != 0) {
        StopRoutine(appearing_);
    }
    appearing_ = StartRoutine(Appear());
}

void BenardVisibleScript::OnBecameInvisible() {
    // The pending appearance is left to run: a sign glimpsed and left still greets later.
    Play(myAnimator, "Disappearance");
    Play(imageAnim, "hideChat");
}

engine::Routine BenardVisibleScript::Appear() {
    co_await engine::Wait(kEmergeDelay);
    Play(myAnimator, "Emergence");
    co_await engine::Wait(kChatDelay);
    Play(imageAnim, "popChat");
    appearing_ = 0;
}

}  // namespace game
