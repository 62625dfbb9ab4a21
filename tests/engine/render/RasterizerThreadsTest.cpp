/*
 * Checks the thread count derived from the number of cores, and how it gives way to a value
 * already in the LP_NUM_THREADS environment variable.
 */
#include "engine/render/RasterizerThreads.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// The rule is one less than the cores, held between 1 and 6: 5 cores give 4, 15 would give 14 but
// stop at 6.
TEST(RasterizerThreadsTest, DefaultLeavesOneCoreToTheGameAndStaysFew) {
    struct Case {
        int cores;
        int threads;
    };
    // 0: the machine could not say.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{5, 4}, Case{7, 6},
                   Case{15, 6}, Case{128, 6}}) {
        EXPECT_EQ(RasterizerThreads::DefaultFor(c.cores), c.threads) << c.cores << " cores";
    }
}

TEST(RasterizerThreadsTest, TheUsersSettingWinsAndAnUnsetOneIsFilledIn) {
    {
        test::ScopedEnvironment set("LP_NUM_THREADS", "7");
        EXPECT_EQ(RasterizerThreads::ApplyDefault(), 7);
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");
    }
    {
        test::ScopedEnvironment garbled("LP_NUM_THREADS", "many");
        // Text that is no number yields -1 and stays in the environment as the user wrote it.
        EXPECT_EQ(RasterizerThreads::ApplyDefault(), -1);
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "many");
    }
    {
        test::ScopedEnvironment unset("LP_NUM_THREADS", nullptr);
        // The count depends on the machine running the test, so only its lower bound and its match
        // with the variable are checked.
        int count = RasterizerThreads::ApplyDefault();
        EXPECT_GE(count, 1);
        ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
        EXPECT_EQ(std::getenv("LP_NUM_THREADS"), std::to_string(count));
    }
}

}  // namespace
}  // namespace engine
