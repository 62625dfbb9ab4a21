/*
 * Puts the slope probe on a character standing on ramps of known tilt and compares the angle and
 * downhill direction it reports with the ramp that was built. A separate test gives the probe an
 * object without a character controller, expects a log line about it, and runs two more frames on
 * that object.
 */
#include "PlayerTestSupport.h"

#include "game/core/GroundChecker.h"

namespace game::test {
namespace {

struct SlopeProbeCase {
    float degrees;
};

class SlopeProbe : public PlayerWorld, public ::testing::WithParamInterface<SlopeProbeCase> {};

TEST_P(SlopeProbe, MeasuresTheSlopeUnderTheCapsuleAndItsDownhillDirection) {
    float degrees = GetParam().degrees;
    Slope("Ground", degrees, {0, 0, 0}, 0);
    BuildLevel({0, 0.6f, 0}, /*withFloor=*/false);
    auto* probe = player->gameObject().AddComponent<GroundChecker>();
    player->gravity = 60.0f;
    // The character starts at 0.6 and has to land first, as the probe is checked against the
    // ground it stands on.
    Frames(10);
    ASSERT_TRUE(mover->isGrounded());
    EXPECT_NEAR(probe->groundSlopeAngle, degrees, 0.5f);
    if (degrees > 0.0f) {
        // The slope descends towards +x.
        glm::vec3 dir = glm::normalize(probe->groundSlopeDir);
        EXPECT_GT(dir.x, 0.0f);
        EXPECT_LT(dir.y, 0.0f);
    } else {
        // Level ground has no downhill side: the direction is zero, and normalizing it as above
        // would divide by zero.
        EXPECT_NEAR(glm::length(probe->groundSlopeDir), 0.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeProbe,
                         ::testing::Values(SlopeProbeCase{0}, SlopeProbeCase{20},
                                           SlopeProbeCase{35}));

TEST_F(PlayerWorld, TheSlopeProbeSaysWhenItHasNoMover) {
    engine::GameObject::Create("Probe")->AddComponent<GroundChecker>();
    EXPECT_NE(std::find_if(logLines.begin(), logLines.end(),
                           [](const std::string& l) {
                               return l.find("no character controller") != std::string::npos;
                           }),
              logLines.end());
    Frames(2);
}

}  // namespace
}  // namespace game::test
