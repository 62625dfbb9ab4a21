/*
 * Checks the nitro's burn time, its refill and its loss on death. A pick-up fills the bank and
 * lights the flames; holding the button spends the bank and releasing it stops the spending. When
 * the bank runs out or the player dies, the flag in the level data, the gauge and the flames all
 * go.
 */
#include "tests/game/powerups/GliderNitroTestSupport.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class Nitro : public GliderNitroWorld {
protected:
    // Asks whether the flames really emit, whereas FlamesOff looks at the emission switch alone.
    // Neither is the other's negation, as both need the two flames to agree.
    bool FlamesOn() const {
        return nitro->redPiment->isEmitting() && nitro->redPimentsmall->isEmitting();
    }
    bool FlamesOff() const {
        return !nitro->redPiment->emissionEnabled && !nitro->redPimentsmall->emissionEnabled;
    }
};

// The nitro of the first upgrade level burns 1.3 s: 0.5 s held, a pause, then held again.
TEST_F(Nitro, TheBurnIsSpentOnlyWhileHeldAndRunsOutPointEightIntoTheSecondHold) {
    WithUpgrades(5, 1);
    Build();
    ASSERT_NEAR(nitro->maxTimeGlider, 1.3f, 1e-5f);
    levelData->GetBonus(2);
    EXPECT_TRUE(nitroGauge->activeSelf());
    EXPECT_EQ(nitroGauge->transform().localPosition(), glm::vec3(0.0f, -0.89f, 0.0f));
    Frames(1);
    EXPECT_TRUE(FlamesOn());

    // Held, the button never leaves the ground.
    Press();
    // The press accounts for one frame, so 24 more make 25 frames of 0.02 s: 1.3 - 0.5 = 0.8 s
    // left.
    Frames(24);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(feet(), 0.0f, 0.01f);
    EXPECT_EQ(player->countJump, 0);
    player->On_ButtonUp();
    EXPECT_NEAR(nitro->currTimeGlider, 0.8f, 1e-3f);
    const float gauge = nitro->nitroSlider->value();
    EXPECT_NEAR(gauge, 0.8f / 1.3f, 0.02f);

    // Let go, nothing burns and the gauge stands still.
    Frames(50);
    EXPECT_NEAR(nitro->currTimeGlider, 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(nitro->nitroSlider->value(), gauge);
    // The flames show that the nitro is owned, not that it is burning, so they stay lit between
    // holds.
    EXPECT_TRUE(FlamesOn());

    player->On_ButtonDown();
    int frames = 0;
    // The limit of 100 frames makes a burn that never ends fail the check below instead of
    // hanging; about 40 are expected.
    while (levelData->nitro && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.8, 0.03);
    EXPECT_FALSE(nitro->useNitro);
    EXPECT_FALSE(player->nitroActivated);
    EXPECT_FALSE(player->move_nitro->emissionEnabled);
    EXPECT_TRUE(FlamesOff());
    EXPECT_FALSE(nitroGauge->activeSelf());

    // Gone, the button jumps again from the next press.
    Frames(5);
    EXPECT_TRUE(mover->isGrounded());
    // The button has been held since before the nitro ran out, and that old hold must not cause a
    // jump. It is let go first so that a new press can.
    player->On_ButtonUp();
    Press();
    Frames(3);
    EXPECT_EQ(player->countJump, 1);
    EXPECT_GT(feet(), 0.1f);
}

TEST_F(Nitro, APickUpRefillsTheBankEvenWithTheThrottleHeld) {
    // No tables in the scene: the nitro of a fresh install.
    Build();
    EXPECT_FLOAT_EQ(nitro->maxTimeGlider, 1.6f);
    levelData->GetBonus(2);
    Press();
    Frames(24);
    player->On_ButtonUp();
    ASSERT_NEAR(nitro->currTimeGlider, 1.1f, 1e-3f);
    levelData->GetBonus(2);
    EXPECT_FLOAT_EQ(nitro->currTimeGlider, 1.6f);
    EXPECT_FLOAT_EQ(nitro->nitroSlider->value(), 1.0f);

    player->On_ButtonDown();
    Frames(25);
    // Refilled halfway through the hold, the bank pays just for the 25 frames that follow: 1.6 -
    // 0.5 = 1.1 s. Charging the whole hold would leave 0.6 s.
    levelData->GetBonus(2);
    Frames(25);
    player->On_ButtonUp();
    EXPECT_NEAR(nitro->currTimeGlider, 1.6f - 0.5f, 1e-3f);
}

TEST_F(Nitro, ADeathDropsTheNitroAndPutsItsPickUpBack) {
    PickUpProbe* pickUp = WithPickUp("BonusNitro");
    Build();
    // Taken beforehand, so that the checks at the end can see the death put it back.
    pickUp->Take();
    levelData->GetBonus(2);
    Press();
    Frames(10);
    ASSERT_TRUE(player->nitroActivated);

    player->hit(false, "Crab");
    EXPECT_FALSE(levelData->nitro);
    EXPECT_FALSE(player->nitroActivated);
    EXPECT_FALSE(nitro->useNitro);
    EXPECT_TRUE(FlamesOff());
    EXPECT_FALSE(nitroGauge->activeSelf());
    EXPECT_FLOAT_EQ(nitro->nitroSlider->value(), nitro->nitroSlider->maxValue());
    EXPECT_FALSE(pickUp->taken);
    EXPECT_TRUE(pickUp->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
