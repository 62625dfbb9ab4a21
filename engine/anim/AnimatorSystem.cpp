/*
 * Ticks the registered animators once per AfterUpdate, and lets them join or leave in the middle
 * of that pass. Each animator stores its own slot index, so Remove needs no search, and a negative
 * index means it is not registered.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Runtime& /*runtime*/) {}

void AnimatorSystem::Add(Animator& animator) {
    if (animator.systemIndex_ >= 0) {
        return;
    }
    animator.systemIndex_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
    ++count_;
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator.systemIndex_ < 0) {
        return;
    }
    // Animators may be disabled by a pose or an event mid-pass: leave a hole, close it after.
    animators_[animator.systemIndex_] = nullptr;
    animator.systemIndex_ = -1;
    holes_ = true;
    --count_;
}

void AnimatorSystem::AfterUpdate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Animators enabled during the pass start next frame.
    const size_t n = animators_.size();
    // Goes by index because an Add during a Tick may reallocate the vector and invalidate
    // iterators.
    for (size_t i = 0; i < n; ++i) {
        if (Animator* a = animators_[i]) {
            a->Tick(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        }
    }
    if (holes_) {
        size_t kept = 0;
        for (Animator* a : animators_) {
            if (a) {
                // Closing up keeps the order and must renew the stored index: from A, null, C, the
                // last moves to slot 1.
                a->systemIndex_ = static_cast<int>(kept);
                animators_[kept++] = a;
            }
        }
        animators_.resize(kept);
        holes_ = false;
    }
}

bool AnimatorSystem::FirstReport(std::string_view key) {
    if (reported_.find(key) != reported_.end()) {
        return false;
    }
    reported_.emplace(key);
    return true;
}

}  // namespace engine
