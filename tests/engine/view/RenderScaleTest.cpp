/*
 * Checks how a render scale is read from text and how it is applied to a window size. Both keep
 * the scale within 0.25 to 1, but parsing refuses a value outside that range while sizing clamps
 * it.
 */
#include "engine/view/RenderScale.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine {
namespace {

TEST(RenderScaleTest, ParsesASharePastAQuarterAndNoMore) {
    struct Case {
        std::string_view text;
        bool ok;
        float scale;
    };
    // Both ends are accepted, and the whole text must be a number: a trailing letter or leading
    // space is refused.
    for (Case c : {Case{"1", true, 1.0f}, Case{"0.5", true, 0.5f}, Case{"0.25", true, 0.25f},
                   Case{"0.75", true, 0.75f}, Case{"0.2", false, 0}, Case{"1.01", false, 0},
                   Case{"0", false, 0}, Case{"-0.5", false, 0}, Case{"", false, 0},
                   Case{"half", false, 0}, Case{"0.5x", false, 0}, Case{" 0.5", false, 0},
                   Case{"nan", false, 0}, Case{"inf", false, 0}}) {
        // A value no accepted text can produce, so an unwanted write shows.
        float scale = -1.0f;
        EXPECT_EQ(RenderScale::Parse(c.text, scale), c.ok) << c.text;
        EXPECT_EQ(scale, c.ok ? c.scale : -1.0f) << c.text << ": a refused text leaves it";
    }
}

TEST(RenderScaleTest, TheSceneSizeRoundsAndNeverVanishes) {
    EXPECT_EQ(RenderScale::SceneSize(1280, 720, 1.0f), glm::ivec2(1280, 720));
    EXPECT_EQ(RenderScale::SceneSize(1280, 720, 0.5f), glm::ivec2(640, 360));
    // 639.5 and 359.5 round up. Below, 0.25 of one pixel would round to 0 but is held at 1.
    EXPECT_EQ(RenderScale::SceneSize(1279, 719, 0.5f), glm::ivec2(640, 360));
    EXPECT_EQ(RenderScale::SceneSize(1, 1, 0.25f), glm::ivec2(1, 1));
    // Out of range, it is kept to the range.
    EXPECT_EQ(RenderScale::SceneSize(100, 100, 0.01f), glm::ivec2(25, 25));
    EXPECT_EQ(RenderScale::SceneSize(100, 100, 3.0f), glm::ivec2(100, 100));
}

}  // namespace
}  // namespace engine
