#pragma once

#include <chrono>

namespace host {

// Keeps the window's frame rate by sleeping until each frame is due, on a schedule carried from
// frame to frame: one wake-up a frame, and a frame that ends a little late or early does not
// shift the ones after it. After a stall (loading, a debugger) the schedule starts again from
// now rather than racing through the frames it missed.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start = Clock::now()) : due_(start) {}

    // When the next frame is due, given the time now and the rate; moves the schedule on.
    Clock::time_point Advance(Clock::time_point now, int fps);
    // Advances and sleeps until then.
    void Wait(int fps);

private:
    Clock::time_point due_;
};

}  // namespace host
