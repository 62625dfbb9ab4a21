/*
 * Checks the pure functions that turn raw keys and stick positions into a movement vector of
 * length at most 1, by running tables of inputs against expected vectors.
 */
#include "engine/input/ControlMapping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(ControlMappingTest, KeysGiveUnitVectors) {
    // Each component of a diagonal of length 1, about 0.707.
    const float d = std::sqrt(0.5f);
    struct Case {
        bool up, down, left, right;
        glm::vec2 expected;
    };
    // Opposite keys cancel: up, down and left together leave (-1, 0).
    const Case cases[] = {
        {false, false, false, false, {0, 0}}, {true, false, false, false, {0, 1}},
        {true, false, false, true, {d, d}},   {false, true, true, false, {-d, -d}},
        {true, true, false, false, {0, 0}},   {true, true, true, false, {-1, 0}},
    };
    for (const Case& c : cases) {
        glm::vec2 v = ControlMapping::KeyboardStick(c.up, c.down, c.left, c.right);
        EXPECT_NEAR(v.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-6f);
    }
}

TEST(ControlMappingTest, GamepadStickHasARadialDeadZone) {
    const float dz = ControlMapping::kGamepadDeadZone;
    struct Case {
        glm::vec2 raw;
        glm::vec2 expected;
    };
    // Past the dead zone the length is rescaled from dz..1 to 0..1, so output grows from zero at
    // the edge instead of jumping to dz. The drift row has length about 0.141, which must stay
    // below dz.
    const Case cases[] = {
        {{0.1f, 0.1f}, {0, 0}},                        // resting stick drift
        {{0, dz}, {0, 0}},                             // the edge itself
        {{0, 0.6f}, {0, (0.6f - dz) / (1 - dz)}},      // rescaled past it
        {{-1, 0}, {-1, 0}},                            // full tilt
        {{1, 1}, {std::sqrt(0.5f), std::sqrt(0.5f)}},  // square gate corner: length 1
    };
    for (const Case& c : cases) {
        glm::vec2 v = ControlMapping::GamepadStick(c.raw);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.raw.x << "," << c.raw.y;
    }
}

}  // namespace
}  // namespace engine
