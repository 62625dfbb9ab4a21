#include "DevicesTestSupport.h"

#include "game/level/PoleSevenScript.h"
#include "game/level/StopPlatformScript.h"

namespace game::test {
namespace {

using State = StopPlatformScript::state;

// A stepping platform resting at its start, with its animator off, and two poles that re-arm it.
class SteppingPlatform : public DevicesWorld {
protected:
    void Build() {
        engine::GameObject* body = TriggerBox("Platform7", {100, 0, 0}, {2, 1, 2});
        anim7 =
            AnimatorWith(body, {"rest7", "firstBase7", "secondBase7", "thirdBase7", "lastBase7"});
        anim7->SetEnabled(false);
        platform = body->AddComponent<StopPlatformScript>();
        platform->platformAnim = anim7;
        platform->nameFirstAnim = "rest7";
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* holder =
                TriggerBox(i == 0 ? "Pole7a" : "Pole7b", {-100, 0, 10.0f * i}, {1, 2, 1});
            PoleSevenScript* pole = holder->AddComponent<PoleSevenScript>();
            pole->myAnimator = AnimatorWith(holder, {"pole_idle", "pole_down"});
            pole->platformReady = platform;
            poles[i] = pole;
        }
        reward = engine::GameObject::Create("Reward7");
        reward->SetActive(false);
        poles[0]->rewards = reward;
        // Asleep until the level state exists: references are set before the first frame, as a
        // scene's are.
        body->SetActive(false);
        for (PoleSevenScript* pole : poles) {
            pole->gameObject().SetActive(false);
        }
        BuildLevel();
        platform->levelData = levelData;
        body->SetActive(true);
        for (PoleSevenScript* pole : poles) {
            pole->levelData = levelData;
            pole->gameObject().SetActive(true);
        }
        Frames(1);
    }

    // Dies and is brought back by the revive two seconds later.
    void Die() { player->hit(true, "Spikes"); }

    engine::Animator* anim7 = nullptr;
    StopPlatformScript* platform = nullptr;
    PoleSevenScript* poles[2] = {nullptr, nullptr};
    engine::GameObject* reward = nullptr;
};

TEST_F(SteppingPlatform, EachTouchWhileReadyAdvancesOneStationAndPolesReArmIt) {
    Build();
    ASSERT_EQ(levelData->myMultiDelegate.count(), 3u);
    EXPECT_TRUE(platform->ready);
    EXPECT_EQ(platform->currState, State::start);

    struct Step {
        State after;
        const char* animState;
    };
    const Step steps[] = {{State::base1, "firstBase7"},
                          {State::base2, "secondBase7"},
                          {State::base3, "thirdBase7"},
                          {State::finish, "lastBase7"}};
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.animState);
        if (!first) {
            // Pole pulled, then reset by hand so that the next one can be pulled again.
            Touch(*poles[0]);
            EXPECT_TRUE(platform->ready);
            poles[0]->ResetPole();
        }
        first = false;
        Touch(*platform);
        EXPECT_EQ(platform->currState, step.after);
        EXPECT_FALSE(platform->ready);
        EXPECT_TRUE(anim7->enabled());
        Frames(15);  // the 0.2 s fade
        EXPECT_EQ(anim7->currentStateName(), step.animState);
    }

    // At the finish a re-armed platform takes the touch and stays put.
    Touch(*poles[1]);
    Touch(*platform);
    EXPECT_EQ(platform->currState, State::finish);
    EXPECT_FALSE(platform->ready);
    EXPECT_EQ(anim7->currentStateName(), "lastBase7");
}

TEST_F(SteppingPlatform, ATouchWithoutAPoleInBetweenMovesItOnlyOnce) {
    Build();
    Touch(*platform);
    Frames(5);
    Touch(*platform);
    Frames(15);
    EXPECT_EQ(platform->currState, State::base1);
    EXPECT_EQ(anim7->currentStateName(), "firstBase7");

    // Scene wiring re-arms it as a pole does.
    platform->PotelPush(0);
    Touch(*platform);
    EXPECT_EQ(platform->currState, State::base2);
}

TEST_F(SteppingPlatform, ItIgnoresWhatIsNotThePlayer) {
    Build();
    TouchByOther(*platform);
    EXPECT_EQ(platform->currState, State::start);
    EXPECT_TRUE(platform->ready);
    EXPECT_FALSE(anim7->enabled());
    TouchByOther(*poles[0]);
    EXPECT_FALSE(poles[0]->played);
}

TEST_F(SteppingPlatform, AfterADeathItSnapsHomeInASecondAndTakesATouchTwoSecondsLater) {
    Build();
    Touch(*platform);
    Touch(*poles[0]);
    Touch(*platform);
    Frames(15);
    ASSERT_EQ(platform->currState, State::base2);
    ASSERT_TRUE(poles[0]->played);
    ASSERT_TRUE(reward->activeSelf());

    Die();
    // The poles stand up at once; the reward stays given.
    EXPECT_FALSE(poles[0]->played);
    EXPECT_EQ(anim7->currentStateName(), "secondBase7");
    Frames(1);
    EXPECT_EQ(poles[0]->myAnimator->currentStateName(), "pole_idle");
    EXPECT_TRUE(reward->activeSelf());

    Frames(47);  // 0.96 s
    EXPECT_EQ(platform->currState, State::base2);
    EXPECT_EQ(anim7->currentStateName(), "secondBase7");
    Frames(3);  // 1.02 s
    EXPECT_EQ(platform->currState, State::start);
    EXPECT_EQ(anim7->currentStateName(), "rest7");
    EXPECT_TRUE(anim7->enabled());
    Frames(5);  // 0.1 s later the animator is off
    EXPECT_FALSE(anim7->enabled());

    Frames(90);  // 2.92 s after the death
    ASSERT_FALSE(player->dead);
    Touch(*platform);
    EXPECT_EQ(platform->currState, State::start);
    Frames(5);  // 3.02 s
    EXPECT_TRUE(platform->ready);
    Touch(*platform);
    EXPECT_EQ(platform->currState, State::base1);
    EXPECT_TRUE(anim7->enabled());

    // The pole can be pulled again, and it re-arms the platform again.
    Touch(*poles[0]);
    EXPECT_TRUE(poles[0]->played);
    EXPECT_TRUE(platform->ready);
}

TEST_F(SteppingPlatform, ARestartFromThePauseScreenResetsItToo) {
    Build();
    Touch(*platform);
    Touch(*poles[1]);
    levelData->ResetFromPause();
    EXPECT_FALSE(poles[1]->played);
    Frames(51);
    EXPECT_EQ(platform->currState, State::start);
}

TEST_F(SteppingPlatform, APlatformOrPoleThatIsGoneLeavesTheResetNotification) {
    Build();
    runtime.Destroy(platform->gameObject());
    runtime.Destroy(poles[1]->gameObject());
    Frames(1);
    EXPECT_EQ(levelData->myMultiDelegate.count(), 1u);
    Die();
    EXPECT_TRUE(player->dead);
    Frames(60);
    EXPECT_FALSE(poles[0]->played);
}

TEST_F(SteppingPlatform, APoleWithoutAPlatformOrLevelStillGoesDown) {
    engine::GameObject* holder = TriggerBox("LonePole", {-50, 0, 0}, {1, 2, 1});
    auto* pole = holder->AddComponent<PoleSevenScript>();
    pole->myAnimator = AnimatorWith(holder, {"pole_idle", "pole_down"});
    BuildLevel();
    EXPECT_TRUE(levelData->myMultiDelegate.empty());
    Touch(*pole);
    Frames(1);
    EXPECT_TRUE(pole->played);
    EXPECT_EQ(pole->myAnimator->currentStateName(), "pole_down");
}

}  // namespace
}  // namespace game::test
