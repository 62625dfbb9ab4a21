#include "host/desktop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace host {

FramePacer::Clock::time_point FramePacer::Advance(Clock::time_point now, int fps) {
    auto budget = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, fps)));
    due_ += budget;
    // More than a whole frame behind: the missed frames are dropped, not caught up.
    if (due_ + budget < now) {
        due_ = now;
    }
    return due_;
}

void FramePacer::Wait(int fps) {
    std::this_thread::sleep_until(Advance(Clock::now(), fps));
}

}  // namespace host
