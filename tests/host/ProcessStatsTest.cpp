#include "host/desktop/ProcessStats.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace host {
namespace {

TEST(ProcessStatsTest, FieldsAreReadByWholeNameAtTheStartOfALine) {
    constexpr std::string_view status =
        "Name:\tglubbara\nVmPeak:\t  900000 kB\nVmHWM:\t   98304 kB\nVmRSS:\t   81920 kB\n"
        "RssAnon:\t   4096 kB\n";
    EXPECT_EQ(ProcessStats::FieldKb(status, "VmHWM"), 98304);
    EXPECT_EQ(ProcessStats::FieldKb(status, "VmRSS"), 81920);
    // "Rss" alone is no line of its own here: not the tail of "VmRSS" nor the head of "RssAnon".
    EXPECT_EQ(ProcessStats::FieldKb(status, "Rss"), 0);
    EXPECT_EQ(ProcessStats::FieldKb(status, "Pss"), 0);
    constexpr std::string_view rollup =
        "55d0-7ffc ---p 00000000 00:00 0  [rollup]\nRss:  120000 kB\nPss:   70123 kB\n"
        "Pss_Anon:  30000 kB\n";
    EXPECT_EQ(ProcessStats::FieldKb(rollup, "Pss"), 70123);
}

TEST(ProcessStatsTest, TheStartTimeIsCountedFromTheLastParenthesis) {
    // Field 22 after a command name that holds spaces and parentheses of its own.
    constexpr std::string_view stat =
        "4242 (a (b) c) S 1 4242 4242 0 -1 4194560 100 0 0 0 5 3 0 0 20 0 9 0 123456 9000 800";
    EXPECT_EQ(ProcessStats::StartTicks(stat), 123456);
    for (std::string_view bad : {"", "4242 no parenthesis", "4242 (x) S 1 2 3",
                                 "4242 (x) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 nine"}) {
        EXPECT_EQ(ProcessStats::StartTicks(bad), -1) << bad;
    }
}

TEST(ProcessStatsTest, ThisProcessReadsAsRunningAndResident) {
    ProcessStats stats = ProcessStats::Read();
    EXPECT_GT(stats.residentKb, 0);
    EXPECT_GE(stats.peakResidentKb, stats.residentKb);
    EXPECT_GT(stats.proportionalKb, 0);
    EXPECT_LE(stats.proportionalKb, stats.residentKb);
    // A test process has run for a moment, not for as long as the machine has been up.
    double seconds = ProcessStats::SecondsSinceStart();
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 600.0);
}

}  // namespace
}  // namespace host
