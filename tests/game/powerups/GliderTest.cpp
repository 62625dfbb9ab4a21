#include "tests/game/powerups/GliderNitroTestSupport.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Glider = GliderNitroWorld;

// The glider of the top upgrade level has 3 s: 1 s flown, a landing, then 2.5 s asked of it.
TEST_F(Glider, TheBankIsSpentOnlyWhileGlidingAndRunsOutTwoSecondsIntoTheSecondFlight) {
    WithUpgrades(8, 1);
    Build();
    ASSERT_NEAR(glider->maxTimeGlider, 3.0f, 1e-5f);
    levelData->GetBonus(0);
    Lift();
    // Falling from high up, the press opens the wings at once.
    Press();
    ASSERT_TRUE(player->isFlying);
    ASSERT_TRUE(glider->soundLoop->isPlaying());
    Frames(50);
    player->On_ButtonUp();
    EXPECT_FALSE(glider->useGlider);
    EXPECT_FALSE(glider->soundLoop->isPlaying());
    EXPECT_NEAR(glider->currTimeGlider, 2.0f, 1e-3f);
    const float gauge = glider->sliderGlider->value();
    EXPECT_NEAR(gauge, 2.0f / 3.0f, 0.01f);

    // Neither the fall without wings nor a second on the ground spends anything.
    ASSERT_LT(UntilGrounded(400), 400);
    Frames(50);
    EXPECT_NEAR(glider->currTimeGlider, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(glider->sliderGlider->value(), gauge);
    EXPECT_TRUE(levelData->planeur);

    Lift();
    Press();
    ASSERT_TRUE(player->isFlying);
    Frames(90);
    EXPECT_TRUE(player->isFlying);
    EXPECT_NEAR(glider->sliderGlider->value(), (2.0f - 1.8f) / 3.0f, 0.01f);
    int frames = 90;
    while (player->isFlying && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 2.0, 0.03);
    EXPECT_FALSE(levelData->planeur);
    EXPECT_FALSE(glider->canFly);
    EXPECT_FALSE(glider->useGlider);
    EXPECT_FALSE(glider->soundLoop->isPlaying());
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
    EXPECT_FALSE(planeurModel->activeSelf());
    EXPECT_FALSE(gliderGauge->activeSelf());
    EXPECT_TRUE(glider->removeGlider->isPlaying());

    // Used up, it flies no more: the next press in the air is a plain air jump.
    player->On_ButtonUp();
    Press();
    EXPECT_FALSE(player->isFlying);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
    EXPECT_EQ(player->countJump, 1);
}

TEST_F(Glider, APickUpFillsTheBankShowsTheGaugeAboveTheHeadAndCries) {
    // No tables in the scene: the glider of a fresh install.
    Build();
    EXPECT_FLOAT_EQ(glider->maxTimeGlider, 2.7f);
    EXPECT_FLOAT_EQ(player->gliderSpeed, 2.8f);
    levelData->GetBonus(0);
    EXPECT_TRUE(gliderGauge->activeSelf());
    EXPECT_EQ(gliderGauge->transform().localPosition(), glm::vec3(0.0f, 1.89f, 0.0f));
    EXPECT_FLOAT_EQ(glider->sliderGlider->value(), 1.0f);
    EXPECT_TRUE(planeurModel->activeSelf());
    EXPECT_EQ(glider->seagullSound->playCount(), 1);

    Lift();
    Press();
    Frames(50);
    player->On_ButtonUp();
    ASSERT_NEAR(glider->currTimeGlider, 1.7f, 1e-3f);
    levelData->GetBonus(0);
    EXPECT_FLOAT_EQ(glider->currTimeGlider, 2.7f);
    EXPECT_FLOAT_EQ(glider->sliderGlider->value(), 1.0f);
    EXPECT_EQ(glider->seagullSound->playCount(), 2);

    // Taken in mid-glide, the fresh bank counts from the pick-up, not from the take-off.
    Lift();
    Press();
    Frames(25);
    levelData->GetBonus(0);
    Frames(25);
    player->On_ButtonUp();
    EXPECT_NEAR(glider->currTimeGlider, 2.7f - 0.5f, 1e-3f);
}

TEST_F(Glider, ADeathInMidGlideEndsTheFlightDropsTheGliderAndPutsItsPickUpBack) {
    PickUpProbe* pickUp = WithPickUp("BonusPlaneur");
    Build();
    pickUp->Take();
    levelData->GetBonus(0);
    Lift();
    Press();
    Frames(10);
    ASSERT_TRUE(glider->soundLoop->isPlaying());

    player->hit(false, "Crab");
    EXPECT_TRUE(player->dead);
    EXPECT_FALSE(levelData->planeur);
    EXPECT_FALSE(player->isFlying);
    EXPECT_FALSE(glider->useGlider);
    EXPECT_FALSE(glider->soundLoop->isPlaying());
    EXPECT_FALSE(planeurModel->activeSelf());
    EXPECT_FALSE(gliderGauge->activeSelf());
    EXPECT_FALSE(pickUp->taken);
    EXPECT_TRUE(pickUp->gameObject().activeSelf());

    // The button let go while dead spends nothing more, and the next pick-up is a full one.
    Frames(20);
    player->On_ButtonUp();
    levelData->GetBonus(0);
    EXPECT_FLOAT_EQ(glider->currTimeGlider, glider->maxTimeGlider);
}

TEST_F(Glider, CreationTakesTheGlideTimeAndSpeedOfTheUpgradeLevel) {
    WithUpgrades(3, 2);
    Build();
    EXPECT_NEAR(glider->maxTimeGlider, 2.5f, 1e-5f);
    EXPECT_FLOAT_EQ(glider->speed, 2.6f);
    // The controller flies at that speed.
    EXPECT_FLOAT_EQ(player->gliderSpeed, 2.6f);
    EXPECT_NEAR(nitro->maxTimeGlider, 1.4f, 1e-5f);
    EXPECT_FLOAT_EQ(player->nitroSpeed, 2.5f);
}

}  // namespace
}  // namespace game::test
