/*
 * Runs a table of texts through LevelNumber::FromText and checks both the value returned and
 * whether a rejection was logged.
 */
#include "game/menu/LevelNumber.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using LevelNumberTest = test::GameTestFixture;

TEST_F(LevelNumberTest, OnlyAWholeDecimalLevelIsRead) {
    struct Case {
        const char* text;
        std::optional<int> level;
    };
    // " 7" and "+4" are refused although common number parsers take them, and 99999999999 is
    // beyond a 32-bit int.
    const Case cases[] = {
        {"7", 7},
        {"16", 16},
        {"1", 1},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"7a", std::nullopt},
        {" 7", std::nullopt},
        {"-3", std::nullopt},
        {"0", std::nullopt},
        {"+4", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        // Without this, an earlier rejection's message would let a silent one pass.
        logLines.clear();
        EXPECT_EQ(LevelNumber::FromText(c.text, "level pop-up"), c.level) << c.text;
        // A text that is not a level says so, naming who read it.
        EXPECT_EQ(Logged("level pop-up: '"), !c.level.has_value()) << c.text;
    }
}

}  // namespace
}  // namespace game
