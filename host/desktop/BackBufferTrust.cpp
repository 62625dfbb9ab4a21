/*
 * Chooses each frame between copying the whole picture and the changed box; Plan runs before the
 * swap, Checked after it.
 */
#include "host/desktop/BackBufferTrust.h"

namespace host {

BackBufferTrust::Rect BackBufferTrust::Plan(const Rect& changed, int width, int height) {
    const Rect whole{0, 0, width, height};
    checkPending_ = false;
    // Comes before the empty test, so a lost picture is copied again even when nothing changed.
    if (lost_) {
        lost_ = false;
        checkPending_ = state_ == State::Unknown;
        return whole;
    }
    if (changed.empty()) {
        return {};
    }
    if (state_ != State::Trusted) {
        checkPending_ = state_ == State::Unknown;
        return whole;
    }
    return changed;
}

void BackBufferTrust::Checked(bool kept) {
    checkPending_ = false;
    // Once settled, the state never changes again.
    if (state_ != State::Unknown) {
        return;
    }
    if (!kept) {
        state_ = State::Distrusted;
    } else if (++passes_ >= kChecks) {
        state_ = State::Trusted;
    }
}

}  // namespace host
