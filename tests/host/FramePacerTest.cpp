#include "host/desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, FramesFallDueOnAFixedScheduleWhateverEachOneTook) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    // Frames that end early, late (within a frame) and on time: the due times stay on the
    // grid of 1/60 s from the start, so the rate holds over the run.
    const Clock::duration ends[] = {3ms, 24ms, 40ms, 51ms, 70ms};
    Clock::time_point due{};
    for (int frame = 0; frame < 5; ++frame) {
        due = pacer.Advance(start + ends[frame], 60);
        auto expected = start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>((frame + 1) / 60.0));
        EXPECT_LE(std::chrono::abs(due - expected), 1us) << "frame " << frame;
    }
    // The rate can change between frames: the next is due one 30th later.
    Clock::time_point next = pacer.Advance(due, 30);
    EXPECT_LE(std::chrono::abs(next - due - 33333us), 1us);
}

TEST(FramePacerTest, AfterAStallTheScheduleStartsAgainInsteadOfCatchingUp) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    pacer.Advance(start + 5ms, 60);
    // Half a second lost: the next frame is due now, and the one after a frame later.
    const Clock::time_point late = start + 500ms;
    EXPECT_EQ(pacer.Advance(late, 60), late);
    Clock::time_point after = pacer.Advance(late + 2ms, 60);
    EXPECT_LE(std::chrono::abs(after - late - 16667us), 1us);
}

}  // namespace
}  // namespace host
