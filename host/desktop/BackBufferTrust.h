#pragma once

#include "engine/render/FrameDamage.h"

namespace host {

// Whether the window's back buffer still holds the last frame shown when the next one begins.
// Software GL copies its back buffer out and keeps it; a GPU may hand over another buffer, or
// an undefined one. Until a few swaps have been seen to keep it the whole picture is copied to
// the window; once one is seen to lose it, always.
class BackBufferTrust {
public:
    using Rect = engine::FrameDamage::Rect;
    // Swaps seen keeping the picture before it is trusted.
    static constexpr int kChecks = 3;

    // What to copy to the window this frame, given the box that changed (empty: nothing);
    // empty when nothing need be copied nor shown.
    Rect Plan(const Rect& changed, int width, int height);
    // Whether the back buffer should be compared with the picture after this frame's swap.
    bool wantsCheck() const { return checkPending_; }
    // The comparison's result.
    void Checked(bool kept);
    // The window lost its picture (uncovered, resized): the next frame copies all of it.
    void Lost() { lost_ = true; }
    bool trusted() const { return state_ == State::Trusted; }
    // Whether no more checks will be asked for.
    bool settled() const { return state_ != State::Unknown; }

private:
    enum class State { Unknown, Trusted, Distrusted };
    State state_ = State::Unknown;
    int passes_ = 0;
    bool lost_ = true;
    bool checkPending_ = false;
};

}  // namespace host
