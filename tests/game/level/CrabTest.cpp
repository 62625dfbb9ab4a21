/*
 * Drives crabs through noticing, chasing, biting, sleeping and dying, and checks the effects on
 * the player, the shield, the missions, the gold and the event counter. Many tests call
 * OnTriggerEnter or a death method directly, so that the outcome depends on the chosen heights and
 * flags and not on physics; others let frames run to check timing and movement. A frame is 0.02 s,
 * which is how the frame counts relate to the delays. Stomp heights, boss blows and causes of
 * death are tables of parameters. World state such as jump_on and the mission counts carries over
 * between calls within a test, so it is reset or compared with care.
 */
#include "CrabTestSupport.h"

#include "engine/view/Camera.h"
#include "game/core/ShieldPlayerScript.h"

namespace game::test {
namespace {

using State = CrabeScript::state;
using Crabs = CrabWorld;

// A crab `dy` above the player's origin, near enough to chase him but clear of him, so that
// only the contacts a test sends reach it.
glm::vec3 Beside(const PlayerController* player, float dy) {
    // Three units to the side; a negative dy puts the crab below the player, which is what a stomp
    // needs.
    return player->transform().position() + glm::vec3(3.0f, dy, 0.0f);
}

struct StompCase {
    const char* name;
    // Crab origin minus player origin.
    float crabAbove;
    // Sets activeGrounder, the ground pound. It does not turn a side contact into a stomp, but it
    // keeps the player alive in one.
    bool pounding;
    bool stomp;
};

class StompRule : public CrabWorld, public ::testing::WithParamInterface<StompCase> {};

TEST_P(StompRule, LandingAboveTheCrabLessTheMarginKillsItAndBounces) {
    const StompCase& c = GetParam();
    BuildLevel();
    Crab crab = AddCrab("Crab", Beside(player, c.crabAbove));
    // Both flags are set before the contact, since OnTriggerEnter decides at once; no frame runs
    // in this test, so the crab is still exactly where it was placed.
    player->activeGrounder = c.pounding;
    player->jump_on = false;

    crab.script->OnTriggerEnter(*mover);

    EXPECT_EQ(crab.script->curr_state == State::die, c.stomp);
    EXPECT_EQ(player->jump_on, c.stomp);
    EXPECT_EQ(missions->monsters, c.stomp ? 1 : 0);
    // Only a kill made while pounding counts here, and it counts in monsters as well.
    EXPECT_EQ(missions->tntMonsters, c.stomp && c.pounding ? 1 : 0);
    EXPECT_EQ(missions->elementMonsters, 0);
    // From the side: an unshielded player dies, unless he is ground-pounding.
    EXPECT_EQ(player->dead, !c.stomp && !c.pounding);
}

// The cases close in on the margin: with the crab 0.05 above the player the contact still kills
// it, at 0.1 it no longer does. Pounding is tried on both sides of the rule.
INSTANTIATE_TEST_SUITE_P(Heights, StompRule,
                         ::testing::Values(StompCase{"FromWellAbove", -0.5f, false, true},
                                           StompCase{"SlightlyBelowTheCrab", 0.05f, false, true},
                                           StompCase{"JustAtTheMargin", 0.1f, false, false},
                                           StompCase{"FromTheSide", 0.5f, false, false},
                                           StompCase{"PoundingOntoIt", -0.5f, true, true},
                                           StompCase{"PoundingIntoItsSide", 0.5f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Crabs, APlayerFallingOntoACrabStompsItThroughItsTriggerAndBouncesOffIt) {
    BuildLevel({0, 2.5f, 0});
    Crab crab = AddCrab("Crab", {0, 0.5f, 0});
    // Stays put under the falling player.
    crab.script->speed = 0.0f;
    float lowest = position().y;
    int frames = 0;
    // The limit of 100 frames, 2 s, keeps the test from hanging if the contact never comes; the
    // assertion after the loop then reports it.
    while (crab.script->curr_state != State::die && frames < 100) {
        Frames(1);
        lowest = std::min(lowest, position().y);
        ++frames;
    }
    ASSERT_EQ(crab.script->curr_state, State::die);
    EXPECT_EQ(missions->monsters, 1);
    Frames(10);
    // Measured from the lowest point of the fall, so rising 0.2 above it within ten frames can
    // only come from the bounce.
    EXPECT_GT(position().y, lowest + 0.2f);
    EXPECT_FALSE(player->dead);
}

TEST_F(Crabs, ANoticingCrabStandsStillAQuarterSecondThenChasesAlongItsForward) {
    BuildLevel();
    // Facing +z, the player straight ahead, within the detection distance.
    Crab crab = AddCrab("Crab", {0, 0.5f, -6});
    const glm::vec3 start = crab.position();

    Frames(1);
    EXPECT_EQ(crab.script->curr_state, State::attack);
    EXPECT_TRUE(crab.script->surprised);
    EXPECT_TRUE(crab.anim->GetBool("attack"));
    EXPECT_TRUE(crab.script->move_particles->isPlaying());

    Frames(10);  // 0.22 s
    EXPECT_TRUE(crab.script->surprised);
    EXPECT_NEAR(glm::length(crab.position() - start), 0.0f, 1e-5f);

    // 21 frames make 0.42 s. Less the quarter second of standing still that leaves about 0.17 s,
    // and at 5 units a second about 0.85 units, hence the bounds of 0.5 and 1.0.
    Frames(10);  // 0.42 s: moving at 5 units a second for the better part of 0.2 s
    EXPECT_FALSE(crab.script->surprised);
    const float travelled = crab.position().z - start.z;
    EXPECT_GT(travelled, 0.5f);
    EXPECT_LT(travelled, 1.0f);
    EXPECT_NEAR(crab.position().x, 0.0f, 1e-3f);
}

TEST_F(Crabs, AChasingCrabTurnsTowardsThePlayerAndGivesUpBeyondItsStopDistance) {
    BuildLevel();
    // Facing +z with the player off to its right.
    Crab crab = AddCrab("Crab", {-6, 0.5f, 0});
    Frames(30);
    const glm::vec3 forward = crab.object->transform().forward();
    glm::vec3 toPlayer = position() - crab.position();
    // Height is left out because the crab turns only about the vertical axis, as the check on
    // forward.y confirms.
    toPlayer.y = 0.0f;
    EXPECT_GT(glm::dot(forward, glm::normalize(toPlayer)), 0.9f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    ASSERT_EQ(crab.script->curr_state, State::attack);

    // Puts the limit half a unit short of the present distance, so the player is out of reach
    // without being moved. One frame of chasing covers about 0.1 units, too little to close the
    // gap.
    crab.script->distance_stop_follow = glm::length(toPlayer) - 0.5f;
    Frames(1);
    EXPECT_EQ(crab.script->curr_state, State::idle);
    EXPECT_FALSE(crab.anim->GetBool("attack"));
    EXPECT_FALSE(crab.script->move_particles->isPlaying());
}

TEST_F(Crabs, ACrabFarAwayIdlesAndAChaseEndsWhenThePlayerDies) {
    BuildLevel();
    // 9 units away goes unnoticed and 7 units is noticed, so the two crabs enclose the detection
    // distance.
    Crab far = AddCrab("FarCrab", {0, 0.5f, -9});
    Crab near = AddCrab("NearCrab", {0, 0.5f, -7});
    Frames(2);
    EXPECT_EQ(far.script->curr_state, State::idle);
    EXPECT_EQ(near.script->curr_state, State::attack);

    player->hit(true, "KillBox");
    ASSERT_TRUE(player->dead);
    Frames(1);
    EXPECT_EQ(near.script->curr_state, State::idle);
    EXPECT_FALSE(near.anim->GetBool("attack"));
    EXPECT_FALSE(near.script->move_particles->isPlaying());
}

TEST_F(Crabs, AShieldedSideHitCostsTheShieldAndTheNeighboursWithinTwentyUnitsDance) {
    BuildLevel();
    shield->ActiveShield();
    Crab biter = AddCrab("Crab", Beside(player, 0.5f));
    // With the player near the origin, this one is about 17 units from him and 15 from the biter,
    // inside the twenty; the stranger, at 25 and 22, is outside by either measure.
    Crab neighbour = AddCrab("Neighbour", {12, 0.5f, 12});
    Crab stranger = AddCrab("Stranger", {25, 0.5f, 0});
    Frames(1);
    ASSERT_EQ(biter.script->curr_state, State::attack);

    biter.script->OnTriggerEnter(*mover);
    EXPECT_FALSE(player->dead);
    EXPECT_FALSE(ShieldPlayerScript::active);
    EXPECT_EQ(biter.script->curr_state, State::idle);
    EXPECT_FALSE(biter.anim->GetBool("attack"));
    EXPECT_EQ(biter.pose(), "Attack");
    // The dance is delayed: right after the bite the neighbour has not moved yet, and only the 17
    // frames below, 0.34 s, bring it on.
    EXPECT_EQ(neighbour.pose(), "Idle");

    Frames(17);  // past 0.3 s
    EXPECT_EQ(neighbour.pose(), "Winning_Pose");
    EXPECT_EQ(biter.pose(), "Winning_Pose");
    EXPECT_EQ(stranger.pose(), "Idle");
}

TEST_F(Crabs, APlayerWhoCannotBeHurtPassesASideContactAndTheCrabChaseOn) {
    // Each pass needs a world of its own, so it builds a level and ends it again; otherwise the
    // crabs and flags of the first pass would reach into the second.
    for (bool pounding : {true, false}) {
        SCOPED_TRACE(pounding ? "ground pound" : "invulnerable");
        BuildLevel();
        Crab crab = AddCrab("Crab", Beside(player, 0.5f));
        Crab neighbour = AddCrab("Neighbour", {12, 0.5f, 12});
        Frames(1);
        ASSERT_EQ(crab.script->curr_state, State::attack);
        player->activeGrounder = pounding;
        // Exactly one of the two protections is on in each pass, so neither can hide a failure of
        // the other.
        player->invulnerable = !pounding;

        crab.script->OnTriggerEnter(*mover);
        // 0.34 s, long enough for a dance to have begun if the contact had wrongly counted as a
        // bite.
        Frames(17);
        EXPECT_FALSE(player->dead);
        EXPECT_EQ(crab.script->curr_state, State::attack);
        EXPECT_EQ(neighbour.pose(), "Idle");
        engine::test::EndWorld(runtime);
    }
}

// The three ways to hurt a boss: stomp goes through the trigger contact, hazard calls
// DieFromElement and blast calls DieBonus.
enum class Blow { stomp, hazard, blast };

struct BossCase {
    const char* name;
    std::array<Blow, 3> blows;
};

class BossFight : public CrabWorld, public ::testing::WithParamInterface<BossCase> {};

// Every blow raises countBoss by one whatever its kind, and the third kills. Since the rows mix
// the kinds, a separate count for each kind would fail.
TEST_P(BossFight, TheBossTakesTwoBlowsAndDiesAtTheThirdBouncingThePlayerOnlyOnStomps) {
    BuildLevel();
    auto* ending = Make<engine::Animator>("EndAnimation");
    // Switched off first, so that finding it enabled after the third blow shows that the boss's
    // death started it.
    ending->SetEnabled(false);
    levelData->endAnim = ending;
    EventLevelScript* counter = AddEventCounter();
    // High enough above the player that its own contacts are side hits the test does not send.
    Crab boss = AddCrab("Boss", {0, 0.5f, -30}, true);
    boss.script->eventLevel = counter;

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Cleared before each blow, or the bounce of an earlier stomp would still be set when a
        // hazard or blast is checked.
        player->jump_on = false;
        const Blow blow = GetParam().blows[static_cast<size_t>(i)];
        if (blow == Blow::stomp) {
            // Half a unit below the player, well inside the stomp rule; the move has to come
            // before the contact, which compares the heights.
            boss.object->transform().SetPosition(Beside(player, -0.5f));
            boss.script->OnTriggerEnter(*mover);
        } else if (blow == Blow::hazard) {
            boss.script->DieFromElement();
        } else {
            boss.script->DieBonus();
        }
        EXPECT_EQ(boss.script->countBoss, i + 1);
        EXPECT_EQ(player->jump_on, blow == Blow::stomp);
        EXPECT_EQ(boss.script->curr_state == State::die, i == 2);
        EXPECT_EQ(ending->enabled(), i == 2);
        EXPECT_EQ(boss.pose(), "Hit");
        // Only the death is an event; the hits before it are not.
        EXPECT_EQ(counter->actionReceived, i == 2 ? 1 : 0);
    }
    // Dead, it takes no more hits.
    boss.script->DieFromElement();
    boss.script->DieBonus();
    EXPECT_EQ(boss.script->countBoss, 3);
    EXPECT_EQ(counter->actionReceived, 1);
    // A boss is no kill of the missions.
    EXPECT_EQ(missions->monsters, 0);
    EXPECT_EQ(missions->elementMonsters, 0);
    EXPECT_FALSE(player->dead);
}

INSTANTIATE_TEST_SUITE_P(
    Blows, BossFight,
    ::testing::Values(BossCase{"ThreeStomps", {Blow::stomp, Blow::stomp, Blow::stomp}},
                      BossCase{"HazardFirst", {Blow::hazard, Blow::stomp, Blow::stomp}},
                      BossCase{"HazardLast", {Blow::stomp, Blow::blast, Blow::hazard}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeathCase {
    const char* name;
    // A pointer to the member function that kills the crab, so that one test body serves all three
    // causes.
    void (CrabeScript::*kill)();
    int monsters;
    int elementMonsters;
    bool bounce;
};

class Deaths : public CrabWorld, public ::testing::WithParamInterface<DeathCase> {};

// The death works in stages: the state, the counts, the magnet and the collider change at once,
// the gold arrives within 0.4 s, and the object goes inactive within 1 s.
TEST_P(Deaths, EachDeathCountsOncePaysOneGoldOutsideTheGoldMissionAndTheCrabVanishes) {
    const DeathCase& c = GetParam();
    BuildLevel();
    EventLevelScript* counter = AddEventCounter();
    Crab crab = AddCrab("Crab", {0, 0.5f, -30});
    crab.script->eventLevel = counter;
    auto* magnet = engine::GameObject::Create("magnet", crab.object);
    crab.script->magnet = magnet;
    player->jump_on = false;

    (crab.script->*c.kill)();
    EXPECT_EQ(player->jump_on, c.bounce);
    // Whatever else reaches the dying crab counts for nothing more.
    crab.script->DieFromElement();
    // These calls mix the other causes with the first one, so a guard against repeating only the
    // same cause would not be enough.
    crab.script->DieBonus();
    crab.script->Die();
    crab.script->DieFromElement();
    EXPECT_EQ(counter->actionReceived, 1);
    EXPECT_EQ(missions->monsters, c.monsters);
    EXPECT_EQ(missions->elementMonsters, c.elementMonsters);
    EXPECT_FALSE(magnet->activeSelf());
    EXPECT_FALSE(crab.object->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(levelData->valueGold, 0);

    Frames(20);  // 0.4 s
    EXPECT_TRUE(crab.script->die);
    EXPECT_TRUE(crab.anim->GetBool("die"));
    EXPECT_EQ(levelData->valueGold, 1);
    EXPECT_TRUE(crab.object->activeSelf());
    Frames(30);
    // Still 1 after the crab has gone: the payment happens once, and missions->gold stays at 0
    // because this gold is not part of that mission.
    EXPECT_EQ(levelData->valueGold, 1);
    EXPECT_EQ(missions->gold, 0);
    EXPECT_FALSE(crab.object->activeSelf());
}

// Stomp and blast both count as monsters, but only the stomp bounces the player; a hazard counts
// in elementMonsters instead.
INSTANTIATE_TEST_SUITE_P(Causes, Deaths,
                         ::testing::Values(DeathCase{"Stomp", &CrabeScript::Die, 1, 0, true},
                                           DeathCase{"Blast", &CrabeScript::DieBonus, 1, 0, false},
                                           DeathCase{"Hazard", &CrabeScript::DieFromElement, 0, 1,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Crabs, ASleepingCrabStaysAsleepOffAndOnScreenAndOnlyAnAwakeOneFollowsTheScreen) {
    BuildLevel();
    // Behind the crab, looking at it along +z; turned about, it looks away.
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->transform().SetPosition({0, 2, -20});
    eye->AddComponent<engine::Camera>();
    // The eye at z = -20 faces the crab at yaw 0 and turns its back at 180. The frame is needed
    // for the visibility to be worked out again before it is read.
    auto look = [&](bool atCrab) {
        eye->transform().SetEulerAngles({0, atCrab ? 0.0f : 180.0f, 0});
        Frames(1);
    };
    Crab crab = AddCrab("Crab", {0, 0.5f, -6});
    crab.object->SendMessage("DisableEnemy");
    EXPECT_TRUE(crab.script->disabled);
    EXPECT_FALSE(crab.script->enabled());
    EXPECT_EQ(crab.mesh->material.shading, engine::ShadingKind::Grey);
    EXPECT_TRUE(crab.script->sleep_particles->isPlaying());

    // On screen, off and on again: coming back into view is what wakes an awake crab, so the
    // sleeping one has to pass through it and stay disabled.
    look(true);
    ASSERT_TRUE(crab.mesh->isVisible());
    look(false);
    ASSERT_FALSE(crab.mesh->isVisible());
    look(true);
    EXPECT_FALSE(crab.script->enabled());
    // 0.6 s, more than the quarter second a noticing crab waits, so one that had woken would have
    // moved by now.
    Frames(30);
    EXPECT_EQ(crab.script->curr_state, State::idle);
    EXPECT_NEAR(crab.position().z, -6.0f, 1e-5f);
    // Asleep, it is neither stomped nor hurts.
    crab.script->OnTriggerEnter(*mover);
    EXPECT_FALSE(player->dead);
    EXPECT_EQ(crab.script->curr_state, State::idle);

    crab.object->SendMessage("EnableEnemy");
    EXPECT_FALSE(crab.script->disabled);
    EXPECT_TRUE(crab.script->enabled());
    EXPECT_EQ(crab.mesh->material.shading, engine::ShadingKind::Normal);
    EXPECT_FALSE(crab.script->sleep_particles->isPlaying());
    Frames(20);
    ASSERT_EQ(crab.script->curr_state, State::attack);

    // Awake, it runs only while seen.
    look(false);
    EXPECT_FALSE(crab.script->enabled());
    // Taken after the turn, since the crab may still move in the frame that look runs.
    const glm::vec3 left = crab.position();
    Frames(10);
    EXPECT_NEAR(glm::length(crab.position() - left), 0.0f, 1e-5f);
    look(true);
    EXPECT_TRUE(crab.script->enabled());
    Frames(2);
    EXPECT_GT(crab.position().z, left.z);
}

TEST_F(Crabs, ACrabKilledInItsSleepVanishesOnlyOnceWoken) {
    BuildLevel();
    Crab crab = AddCrab("Crab", {0, 0.5f, -30});
    crab.script->DisableEnemy();
    // The message reaches the crab although its script is disabled. Its state changes at once, but
    // the later stages of the death wait.
    crab.object->SendMessage("DieBonus");
    EXPECT_EQ(crab.script->curr_state, State::die);
    // An awake crab is gone within 50 frames, as the Deaths test shows; here the same time passes
    // without effect, and the gold comes only after EnableEnemy.
    Frames(50);
    EXPECT_FALSE(crab.script->die);
    EXPECT_TRUE(crab.object->activeSelf());
    crab.script->EnableEnemy();
    Frames(50);
    EXPECT_FALSE(crab.object->activeSelf());
    EXPECT_EQ(levelData->valueGold, 1);
}

TEST_F(Crabs, ACrabWithoutAPlayerInTheLevelStaysIdle) {
    BuildLevel();
    // Done before the crab is added, so that it wakes with no active player to find. At 3 units it
    // would otherwise give chase.
    player->gameObject().SetActive(false);
    Crab crab = AddCrab("Crab", {0, 0.5f, -3});
    Frames(10);
    EXPECT_TRUE(crab.script->debug);
    EXPECT_EQ(crab.script->curr_state, State::idle);
}

}  // namespace
}  // namespace game::test
