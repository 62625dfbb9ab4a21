#include "tests/game/envelope/EnvelopeTestSupport.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// The key figures of docs/LEVEL_DESIGN.md. Each must hold at both frame rates the game runs at,
// and at both base speeds: the level's start and the slower one every death leaves.
constexpr float kTakeOff = 1.0f;     // a player jumps at most this far before an edge
constexpr float kSingleGap = 1.7f;   // cleared by a run-up jump
constexpr float kDoubleGap = 4.0f;   // cleared by a run-up double jump
constexpr float kWalkStep = 0.3f;    // walked up without a jump
constexpr float kSingleStep = 0.5f;  // climbed by a jump taken 1.6 before its face
constexpr float kDoubleStep = 1.0f;  // climbed by a double jump taken 3.5 before its face
constexpr float kGlideGap = 12.0f;   // crossed level by a glide opened at the top of a jump
constexpr float kStartSpeed = 1.1f;
constexpr float kAfterDeath = 0.9f;

class Envelope : public EnvelopeWorld, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        EnvelopeWorld::SetUp();
        dt = GetParam();
    }
};

TEST_P(Envelope, JumpHeightsAirTimeAndRunSpeed) {
    Deck("deck", -40, 40, kDeck);
    float apex = 0.0f;
    double air = 0.0;
    RunAndJump(-30, -25, false, kDeck, -100, &apex, &air);
    EXPECT_GT(apex, 0.65f);
    EXPECT_LT(apex, 0.76f);
    EXPECT_NEAR(air, 0.31, 0.03);
    RunAndJump(-30, -25, true, kDeck, -100, &apex, &air);
    EXPECT_GT(apex, 1.25f);
    EXPECT_LT(apex, 1.51f);

    Place({0, kDeck, -30});
    const int frames = static_cast<int>(1.0 / dt + 0.5);
    Push({0, 1});
    const float from = position().z;
    for (int i = 0; i < frames; ++i) {
        Push({0, 1});
    }
    EXPECT_NEAR(position().z - from, 11.0f, 0.2f);
}

TEST_P(Envelope, ARunUpJumpClearsTheGapsAndNotOnesThirtyPercentWider) {
    Deck("near", -40, 0, kDeck);
    engine::GameObject* far = Deck("far", 0, 20, kDeck);
    struct Case {
        float gap;
        bool twice;
        float speed;
        bool lands;
    };
    for (const Case& c :
         {Case{kSingleGap, false, kStartSpeed, true}, Case{kSingleGap, false, kAfterDeath, true},
          Case{kSingleGap * 1.3f, false, kAfterDeath, false},
          Case{kDoubleGap, true, kStartSpeed, true}, Case{kDoubleGap, true, kAfterDeath, true},
          Case{kDoubleGap * 1.3f, true, kAfterDeath, false}}) {
        player->speedReference = c.speed;
        far->transform().SetPosition({0, kDeck - 5.0f, c.gap + 10.0f});
        EXPECT_EQ(RunAndJump(-20, -kTakeOff, c.twice, kDeck, c.gap), c.lands)
            << "gap " << c.gap << (c.twice ? " by a double jump" : " by a jump") << " at speed "
            << c.speed;
    }
}

TEST_P(Envelope, StepsOfTheStatedHeightsAreClimbed) {
    Deck("low", -40, 0, kDeck);
    engine::GameObject* high = Deck("high", 0, 20, kDeck);
    auto raise = [&](float h) { high->transform().SetPosition({0, kDeck + h - 5.0f, 10.0f}); };

    raise(kWalkStep);
    Place({0, kDeck, -5});
    for (int i = 0; i < 120 && position().z < 3.0f; ++i) {
        Push({0, 1});
    }
    EXPECT_NEAR(feetY(), kDeck + kWalkStep, 0.1f) << "walked up";

    for (float speed : {kStartSpeed, kAfterDeath}) {
        player->speedReference = speed;
        raise(kSingleStep);
        EXPECT_TRUE(RunAndJump(-20, -1.6f, false, kDeck + kSingleStep, 0.3f)) << speed;
        raise(kDoubleStep);
        EXPECT_TRUE(RunAndJump(-20, -3.5f, true, kDeck + kDoubleStep, 0.3f)) << speed;
        // A single jump does not reach the double jump's step.
        EXPECT_FALSE(RunAndJump(-20, -1.6f, false, kDeck + kDoubleStep, 0.3f)) << speed;
    }
}

TEST_P(Envelope, WallJumpsClimbAShaftOfTheStatedWidths) {
    Deck("floor", -40, 0, kDeck);
    struct Case {
        float apart;
        float climbedAfterSix;
    };
    for (const Case& c : {Case{1.6f, 3.0f}, Case{2.0f, 3.0f}, Case{2.2f, 2.5f}}) {
        EXPECT_GE(ClimbBetweenWalls(c.apart, 6), c.climbedAfterSix) << "faces " << c.apart;
        for (const char* name : {"wall_west", "wall_east"}) {
            runtime.Destroy(*engine::GameObject::Find(name));
        }
        Steps(1);
    }
    // Too wide: the push off one wall falls short of the other.
    EXPECT_LT(ClimbBetweenWalls(3.0f, 6), 0.0f);
}

TEST_P(Envelope, AGlideOpenedAtTheTopOfAJumpCrossesTheGlideGap) {
    Deck("near", -40, 0, kDeck);
    Deck("far", kGlideGap, kGlideGap + 60, kDeck);
    for (float speed : {kStartSpeed, kAfterDeath}) {
        player->speedReference = speed;
        EXPECT_TRUE(RunJumpAndGlide(-20, -0.5f, kDeck, kGlideGap)) << speed;
    }
}

INSTANTIATE_TEST_SUITE_P(BothFrameRates, Envelope, ::testing::Values(1.0 / 60.0, 1.0 / 30.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param < 0.02 ? std::string("Sixty")
                                                      : std::string("Thirty");
                         });

}  // namespace
}  // namespace game::test
