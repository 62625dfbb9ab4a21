/*
 * Checks that a percentile is one of the recorded times, picked by rank and not interpolated.
 */
#include "engine/render/FrameTimes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameTimesTest, PercentilesByNearestRank) {
    FrameTimes empty;
    EXPECT_EQ(empty.Median(), 0.0);

    FrameTimes times;
    // Out of order on purpose: percentiles sort.
    for (double ms : {9.0, 1.0, 5.0, 3.0, 7.0, 2.0, 8.0, 4.0, 10.0, 6.0}) {
        times.Add(ms);
    }
    struct Case {
        double p;
        double expected;
    };
    // With ten samples, 50 gives rank 5, while 51 gives 5.1, rounded up to rank 6. Percentiles of
    // 0 and 150 are held to the first and last sample.
    const Case cases[] = {{0, 1.0},   {10, 1.0},   {50, 5.0},  {51, 6.0},
                          {95, 10.0}, {100, 10.0}, {150, 10.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(times.Percentile(c.p), c.expected) << "p" << c.p;
    }
}

}  // namespace
}  // namespace engine
