/*
 * Checks that a kill box kills crabs and the player while armed and lets both through while
 * disarmed. Arming is switched by messages sent to the box, and the outcome is read from the
 * crab's state, the mission counters and the recorded death events.
 */
#include "CrabTestSupport.h"

namespace game::test {
namespace {

using KillBox = CrabWorld;

TEST_F(KillBox, ACrabThatWalksIntoAnArmedBoxDiesByHazardOnceAndADisarmedOneLetsItPass) {
    // Each pass builds its own level and ends it, so the second crab meets fresh counters.
    for (bool armed : {true, false}) {
        SCOPED_TRACE(armed ? "armed" : "disarmed");
        BuildLevel();
        engine::GameObject* box = AddKillBox({0, 0.5f, -3.5f}, {3, 2, 0.5f});
        if (!armed) {
            box->SendMessage("DisableEnemy");
        }
        auto* counter = Make<EventLevelScript>("EventLevel");
        counter->actionRequired = 100;
        // Chases the player straight ahead, through the box.
        Crab crab = AddCrab("Crab", {0, 0.5f, -6});
        crab.script->eventLevel = counter;
        Frames(50);
        if (armed) {
            EXPECT_EQ(crab.script->curr_state, CrabeScript::state::die);
            // The box is centred at z -3.5 and is 0.5 deep, so it ends at -3.25: a crab short of
            // -3.0 was stopped there, and one beyond it came through.
            EXPECT_LT(crab.position().z, -3.0f);
            EXPECT_EQ(missions->elementMonsters, 1);
            // A death by hazard goes to its own counter and must not also count as an ordinary
            // monster kill.
            EXPECT_EQ(missions->monsters, 0);
            EXPECT_EQ(counter->actionReceived, 1);
        } else {
            EXPECT_NE(crab.script->curr_state, CrabeScript::state::die);
            // Through the box and on towards the player.
            EXPECT_GT(crab.position().z, -3.0f);
            EXPECT_EQ(missions->elementMonsters, 0);
        }
        EXPECT_FALSE(player->dead);
        engine::test::EndWorld(runtime);
    }
}

TEST_F(KillBox, ADisarmedBoxLetsThePlayerPassAndEnableEnemyArmsItAgain) {
    engine::GameObject* box = Box("KillBox", {0, 1, 4}, {4, 2, 1});
    box->GetComponent<engine::BoxCollider>()->isTrigger = true;
    box->AddComponent<TriggerKillScript>();
    BuildLevel();
    box->SendMessage("DisableEnemy");
    Hold({0, 1}, 40);
    EXPECT_GT(position().z, 5.0f);
    EXPECT_FALSE(player->dead);

    box->SendMessage("EnableEnemy");
    Hold({0, -1}, 40);
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(DesignEvents("Die:"), (std::vector<std::string>{"Die:3:KillBox"}));
}

}  // namespace
}  // namespace game::test
