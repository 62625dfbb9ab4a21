#include "tests/game/powerups/GliderNitroTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "game/level/GoldScript.h"
#include "game/powerups/NitroRewardScript.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::test {
namespace {

// The shipped coin trail, placed at the level's origin ahead of the character and switched on by
// the nitro pick-up.
class NitroTrail : public GliderNitroWorld {
protected:
    static constexpr double kStep = 0.01;

    void BuildTrail() {
        Build();
        trail = engine::Instantiate("NitroReward", {0, 0, 0}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(trail, nullptr);
        ASSERT_FALSE(trail->activeSelf());
        script = trail->GetComponent<NitroRewardScript>();
        ASSERT_NE(script, nullptr);
        ASSERT_GE(script->allNitroGold.size(), 8u);
        levelData->NitroReward = trail;
    }

    // Runs the clock on in small steps up to `seconds` after the last pick-up.
    void RunTo(double seconds) {
        while (engine::Time::realtimeSinceStartup() < pickedAt + seconds - 1e-9) {
            runtime.Step(kStep);
        }
    }
    void PickUp() {
        levelData->GetBonus(2);
        pickedAt = engine::Time::realtimeSinceStartup();
    }

    int Shown() const {
        return static_cast<int>(std::count_if(script->allNitroGold.begin(),
                                              script->allNitroGold.end(),
                                              [](const auto& coin) { return coin->activeSelf(); }));
    }
    int Pulsing() const {
        return static_cast<int>(std::count_if(
            script->animNitro.begin(), script->animNitro.end(),
            [](const auto& anim) { return anim && anim->IsInState("NitroGoldPulse"); }));
    }

    engine::GameObject* trail = nullptr;
    NitroRewardScript* script = nullptr;
    double pickedAt = 0.0;
};

TEST_F(NitroTrail, CoinsAppearOneByOneThePulseStartsAtThreeSecondsAndTheTrailGoesAtFive) {
    BuildTrail();
    const int coins = static_cast<int>(script->allNitroGold.size());
    PickUp();
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_EQ(Shown(), 1);
    // Sampled between two reveals, 0.05 s apart.
    for (int revealed = 2; revealed <= coins; ++revealed) {
        RunTo(0.05 * (revealed - 1) + 0.025);
        EXPECT_EQ(Shown(), revealed) << "at " << 0.05 * (revealed - 1) + 0.025 << " s";
    }
    EXPECT_EQ(static_cast<int>(script->animNitro.size()), coins);

    RunTo(2.95);
    EXPECT_FALSE(script->pulse);
    EXPECT_EQ(Pulsing(), 0);
    RunTo(3.05);
    EXPECT_TRUE(script->pulse);
    EXPECT_EQ(Pulsing(), coins);

    // Gone at 5 s although the nitro, never used, is still held.
    RunTo(4.95);
    EXPECT_TRUE(trail->activeSelf());
    RunTo(5.05);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_TRUE(levelData->nitro);
}

TEST_F(NitroTrail, ShownAgainItStartsFromNoCoinAndDoesNotPulseTwice) {
    BuildTrail();
    PickUp();
    RunTo(5.05);
    ASSERT_FALSE(trail->activeSelf());
    ASSERT_TRUE(script->pulse);

    PickUp();
    EXPECT_EQ(Shown(), 1);
    RunTo(0.075);
    EXPECT_EQ(Shown(), 2);
    RunTo(3.5);
    EXPECT_EQ(Pulsing(), 0);
    RunTo(5.05);
    EXPECT_FALSE(trail->activeSelf());
}

TEST_F(NitroTrail, ACoinRunThroughCountsForTheNitroMissionAndPaysNoGold) {
    BuildTrail();
    PickUp();
    RunTo(1.0);
    // Straight along the trail for half a second, at 11 units a second.
    for (int i = 0; i < 25; ++i) {
        player->On_JoystickMove({0, 1});
        runtime.Step(kFrame);
    }
    const float reached = position().z;
    int taken = 0;
    for (const auto& coin : script->allNitroGold) {
        const bool wasTaken = coin->GetComponent<GoldScript>()->taken;
        taken += wasTaken ? 1 : 0;
        // Everything run through is taken; what lies ahead beyond arm's reach is not.
        const float z = coin->transform().position().z;
        if (z < reached) {
            EXPECT_TRUE(wasTaken) << coin->name();
        } else if (z > reached + 1.5f) {
            EXPECT_FALSE(wasTaken) << coin->name();
        }
    }
    EXPECT_GE(taken, 2);
    EXPECT_EQ(missions->nitroGold, taken);
    EXPECT_EQ(levelData->valueGold, 0);
}

}  // namespace
}  // namespace game::test
