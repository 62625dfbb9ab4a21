/*
 * Checks the ground pound: how many pounds a pick-up gives, how far a blast reaches, what it
 * counts and what a death resets. A pound is started by a second press in the air and blasts on
 * landing, whereas the radius and counting tests call DamageAround directly and need no jump. The
 * radius is taken when the level is built, so wallet and upgrade tables have to be set up before
 * BuildLevel. Results are read from the crates, the crabs and the mission counters.
 */
#include "tests/game/powerups/PowerupsTestSupport.h"

#include "engine/anim/CameraShake.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/BonusSettingsScript.h"
#include "game/progress/SavedKeys.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Grounder = PowerupsWorld;

TEST_F(Grounder, ThreePoundsEmptyTheGaugeTheThirdStillBlastsThenJumpsAreOrdinary) {
    BuildLevel();
    DressGrounder();
    // Bonus 1 is the ground pound; the glider is 0 and the nitro 2.
    levelData->GetBonus(1);
    EXPECT_TRUE(grounder->canSmash);
    EXPECT_TRUE(tntLook->activeSelf());
    EXPECT_TRUE(gauge->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(gauge->maxValue(), 3.0f);
    EXPECT_FLOAT_EQ(gauge->value(), 3.0f);
    EXPECT_EQ(gauge->transform().localPosition(), glm::vec3(0.0f, -0.29f, 0.0f));

    // Each pound gets a new crate on another side of the character, so a crate broken earlier
    // cannot stand in for the one being checked.
    const glm::vec3 beside[] = {{1.8f, 0, 0}, {-1.8f, 0, 0}, {0, 0, 1.8f}};
    for (int pound = 0; pound < 3; ++pound) {
        SCOPED_TRACE(pound + 1);
        BoxScript* crate =
            AddCrate("Crate", glm::vec3(position().x, 0.5f, position().z) + beside[pound]);
        // The first press jumps; eight frames later the character is in the air, where the second
        // press starts the pound instead of a double jump.
        Press();
        Frames(8);
        Press();
        // Counted as used as soon as it starts.
        EXPECT_EQ(grounder->currUse, pound + 1);
        // Pounds left after this one: 2, 1, then 0.
        EXPECT_FLOAT_EQ(gauge->value(), 2.0f - pound);
        // Starting the pound costs a use but does no damage yet; the crate breaks after the
        // landing.
        EXPECT_FALSE(crate->broken);
        ASSERT_LT(UntilGrounded(), 200);
        Frames(1);
        EXPECT_TRUE(crate->broken);
    }
    // The bonus ends with the third pound, yet that pound's blast has still broken its crate, as
    // the count of three boxes confirms.
    EXPECT_FALSE(grounder->canSmash);
    EXPECT_FALSE(levelData->grounder);
    EXPECT_FALSE(tntLook->activeSelf());
    EXPECT_FALSE(gauge->gameObject().activeSelf());
    EXPECT_EQ(missions->boxes, 3);

    // Without it, the second press in the air is a double jump again.
    Press();
    Frames(8);
    Press();
    EXPECT_FALSE(player->activeGrounder);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
    EXPECT_EQ(player->countJump, 2);
}

TEST_F(Grounder, TheBlastRadiusFollowsTheTntUpgradeLevel) {
    const struct {
        int level;
        float area;
    } cases[] = {{0, 3.0f}, {1, 3.0f}, {2, 3.2f}, {3, 3.4f}, {4, 3.7f},
                 {5, 4.0f}, {6, 4.4f}, {7, 4.8f}, {8, 5.3f}, {9, 5.3f}};
    // Levels outside 1 to 8 take the nearest end of the table: 0 gives the 3.0 of level 1 and 9
    // the 5.3 of level 8.
    for (const auto& c : cases) {
        EXPECT_NEAR(GrounderScript::AreaAtLevel(c.level), c.area, 1e-5f) << c.level;
    }

    AddWallet()->MyLevelTNT(8);
    BuildLevel();
    EXPECT_NEAR(grounder->area, 5.3f, 1e-5f);
    // Small crates at the character's height: the nearer face of one lies just inside the
    // radius, of the other just outside.
    BoxScript* inside = AddCrate("Inside", position() + glm::vec3(5.1f, 0, 0), 0.2f);
    BoxScript* outside = AddCrate("Outside", position() + glm::vec3(0, 0, 5.6f), 0.2f);
    Frames(1);
    grounder->DamageAround();
    EXPECT_TRUE(inside->broken);
    EXPECT_FALSE(outside->broken);
}

TEST_F(Grounder, AFreshInstallBlastsAtTheFifthLevel) {
    AddWallet();
    BuildLevel();
    // The same 4.0 as the row for level 5 in the test above: a fresh wallet starts the TNT there.
    EXPECT_NEAR(grounder->area, 4.0f, 1e-5f);
}

TEST_F(Grounder, TheUpgradeTablesOfTheBootSceneSetTheRadiusWhenPresent) {
    AddWallet()->MyLevelTNT(2);
    engine::GameObject* tables = engine::GameObject::Create("BonusSettings");
    tables->SetActive(false);
    auto* bonusSettings = tables->AddComponent<BonusSettingsScript>();
    // The entries add up to the current level: at level 2 the radius is 2.5 + 1.0 = 3.5. The
    // built-in radius for that level is 3.2, so 3.5 shows that these tables were used.
    bonusSettings->useTnt = {2.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    tables->SetActive(true);
    BuildLevel();
    EXPECT_NEAR(grounder->area, 3.5f, 1e-5f);
}

TEST_F(Grounder, TheBlastCountsEachCrabAndCrateOnceNotTheDyingAndHitsABossOnce) {
    BuildLevel();
    auto* shake = engine::GameObject::Find("Main Camera")->AddComponent<engine::CameraShake>();
    grounder->cameraShake = shake;
    glm::vec3 at = position();
    Crab crab = AddCrab("Crab", at + glm::vec3(2.0f, 0.2f, 0));
    Crab dying = AddCrab("Dying", at + glm::vec3(-2.0f, 0.2f, 0));
    Crab boss = AddCrab("Boss", at + glm::vec3(0, 0.2f, 2.2f), true);
    BoxScript* crate = AddCrate("Crate", glm::vec3(at.x, 0.5f, at.z - 2.0f));
    Frames(1);
    // Killed by an element beforehand, this crab already has its kill counted and must add nothing
    // to the blast's.
    dying.script->DieFromElement();
    ASSERT_EQ(missions->elementMonsters, 1);

    grounder->DamageAround();
    EXPECT_TRUE(shake->isShaking());
    EXPECT_EQ(crab.script->curr_state, CrabeScript::state::die);
    EXPECT_EQ(missions->tntMonsters, 1);
    EXPECT_EQ(missions->monsters, 1);
    EXPECT_EQ(missions->elementMonsters, 1);
    // A boss takes three blasts; each one adds a single hit to countBoss.
    EXPECT_EQ(boss.script->countBoss, 1);
    EXPECT_TRUE(crate->broken);
    EXPECT_EQ(missions->boxes, 1);

    // The ordinary crab is now dying and the crate broken, so the boss is the one target that
    // still changes.
    grounder->DamageAround();
    EXPECT_EQ(boss.script->countBoss, 2);
    EXPECT_NE(boss.script->curr_state, CrabeScript::state::die);
    EXPECT_EQ(missions->tntMonsters, 1) << "a dying crab is no second kill";
    EXPECT_EQ(missions->boxes, 1);

    // The third blast is the one that ends the boss: that kill is the blast's.
    grounder->DamageAround();
    EXPECT_EQ(boss.script->countBoss, 3);
    EXPECT_EQ(boss.script->curr_state, CrabeScript::state::die);
    EXPECT_EQ(missions->tntMonsters, 2);
    // The boss's kill raises tntMonsters but not monsters, which stays at the one ordinary crab.
    EXPECT_EQ(missions->monsters, 1);
}

TEST_F(Grounder, ADeathDropsTheGroundPoundAndItsPickUpComesBack) {
    // Marks the explanation as already given, so taking the pick-up goes straight to the power-up.
    engine::PlayerPrefs::SetInt(SavedKeys::kFirstTimeTnt.name, 1);
    ActivateBonusScript* pickUp = AddPickUp("BonusGrounder", ActivateBonusScript::bonus::grounder);
    BuildLevel();
    DressGrounder();
    Touch(*pickUp);
    EXPECT_TRUE(pickUp->taken);
    EXPECT_FALSE(pickUp->gameObject().activeSelf());
    EXPECT_TRUE(levelData->grounder);
    EXPECT_TRUE(grounder->canSmash);
    Pound();
    EXPECT_FLOAT_EQ(gauge->value(), 2.0f);

    player->hit(false, "Crab");
    ASSERT_TRUE(player->dead);
    EXPECT_FALSE(grounder->canSmash);
    EXPECT_FALSE(levelData->grounder);
    EXPECT_FALSE(tntLook->activeSelf());
    EXPECT_FALSE(gauge->gameObject().activeSelf());
    // The death refills the gauge from 2 to 3 even though it is hidden, ready for the next
    // pick-up.
    EXPECT_FLOAT_EQ(gauge->value(), 3.0f);
    EXPECT_TRUE(pickUp->gameObject().activeSelf());
    EXPECT_FALSE(pickUp->taken);

    // Revived, the player takes it again with three fresh pounds.
    Seconds(2.5);
    ASSERT_FALSE(player->dead);
    Touch(*pickUp);
    EXPECT_TRUE(grounder->canSmash);
    // The pound spent before the death is not carried over.
    EXPECT_EQ(grounder->currUse, 0);
    EXPECT_TRUE(gauge->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
