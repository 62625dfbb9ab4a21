/*
 * Checks the level state together with the partners that LevelWorld builds around it. Waking the
 * level finds those partners, the first frame sends the launch events, and calls on the level then
 * pass gold, gems, mission events and power-ups on to the objects that keep them. The later tests
 * follow the ways a run is broken off or finished: death, restart from pause, the boss's end and
 * the hand-over to the results screen. Several run a second level in one test and must end the
 * first world and clear what outlives it.
 */
#include "tests/game/core/LevelTestSupport.h"

#include "engine/prefs/ObscuredPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Adds nothing to LevelWorld; it gives these tests a suite name of their own.
class LevelDataScriptTest : public test::LevelWorld {};

// No frame is stepped: the lookups and the table of two-digit texts must be ready as soon as the
// level is activated.
TEST_F(LevelDataScriptTest, CreationFindsPartnersAndSetsTheLevelNumber) {
    LevelDataScript* data = BuildLevel(7);
    EXPECT_EQ(LevelDataScript::idlevel, 7);
    EXPECT_EQ(data->missions.get(), missions);
    EXPECT_EQ(data->settings.get(), wallet);
    EXPECT_EQ(data->boostScript.get(), boost);
    EXPECT_EQ(data->gliderScript.get(), glider);
    EXPECT_EQ(data->panelRez.get(), rez);
    EXPECT_EQ(data->goldText.get(), goldLabel);
    EXPECT_NE(data->adsManager.get(), nullptr);
    EXPECT_EQ(data->soixante[0], "00");
    EXPECT_EQ(data->soixante[7], "07");
    EXPECT_EQ(data->soixante[59], "59");
}

// Built by hand because BuildLevel always creates the missions. The wallet does exist, so an empty
// `settings` shows that waking stopped early and not that there was nothing to find.
TEST_F(LevelDataScriptTest, WithoutMissionsTheLevelStateStaysInert) {
    LevelDataScript::idlevel = 3;
    Make<GameSettingsScript>("GameSettings");
    engine::GameObject* holder = engine::GameObject::Create("LevelData");
    holder->SetActive(false);
    auto* data = holder->AddComponent<LevelDataScript>();
    // Differs from the 3 stored above, so a level number written in spite of the missing missions
    // would show.
    data->level = 9;
    holder->SetActive(true);
    EXPECT_EQ(LevelDataScript::idlevel, 3);
    EXPECT_FALSE(data->settings);
    EXPECT_EQ(data->soixante[5], "");
}

TEST_F(LevelDataScriptTest, LaunchEventsAreSentBeforeTheFirstFrameUnlessChinese) {
    BuildLevel(5);
    EXPECT_TRUE(analytics.Events().empty());
    runtime.Step(0.02);
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0], (engine::AnalyticsEvent{"Launch_5", "level", 5}));
    ASSERT_EQ(analytics.DesignEvents().size(), 1u);
    EXPECT_EQ(analytics.DesignEvents()[0], (engine::DesignEvent{"Launch:5", 1.0f}));
    EXPECT_EQ(Clock(), "00:00");

    test::EndWorld(runtime);
    // The recorded events outlive the world, so the first run's launch would otherwise be counted
    // against the second.
    analytics.Clear();
    LanguageScript::chinese = true;
    BuildLevel(5);
    runtime.Step(0.02);
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_TRUE(analytics.DesignEvents().empty());
}

TEST_F(LevelDataScriptTest, GoldRaisesTheCounterAndLabelAndTheMissionOnlyWhenAsked) {
    LevelDataScript* data = BuildLevel(1);
    data->lootGold(5, false);
    EXPECT_EQ(data->valueGold, 5);
    EXPECT_EQ(Label(goldLabel), "x5");
    EXPECT_EQ(missions->gold, 0);
    // The label keeps the running total, 5 and 7 making 12, while the missions receive only the 7
    // passed with `true`.
    data->lootGold(7, true);
    EXPECT_EQ(Label(goldLabel), "x12");
    EXPECT_EQ(missions->gold, 7);
}

TEST_F(LevelDataScriptTest, EmeraldsReachTheWalletAtOnce) {
    LevelDataScript* data = BuildLevel(1);
    data->LootEmerald();
    data->LootEmerald();
    EXPECT_EQ(data->newEm, 2);
    // Two gems take the wallet from 10 to 12, and the stored value follows without waiting for the
    // level to end.
    EXPECT_EQ(wallet->MyDiamond(), 12);
    EXPECT_EQ(engine::ObscuredPrefs::GetInt("mydiamond"), 12);
}

TEST_F(LevelDataScriptTest, EmeraldWithoutAWalletIsStillCountedForTheResults) {
    LevelDataScript* data = BuildLevel(1, /*withWallet=*/false);
    data->LootEmerald();
    EXPECT_EQ(data->newEm, 1);
}

TEST_F(LevelDataScriptTest, MissionEventsAreForwardedByNameToTheirOwnCounter) {
    LevelDataScript* data = BuildLevel(1);
    const struct {
        const char* operation;
        int MissionsLevelScript::*counter;
    } cases[] = {
        // First, so it is sent only once: the count of secret areas stops at the level's two.
        {"FindSecretArea", &MissionsLevelScript::secretAreas},
        {"MonsterDeadElement", &MissionsLevelScript::elementMonsters},
        {"BoxExplode", &MissionsLevelScript::boxes},
        {"MonsterDead", &MissionsLevelScript::monsters},
        {"LootCircle", &MissionsLevelScript::circles},
    };
    // Each event sent a different number of times, so that a counter fed by the wrong event
    // shows.
    int times = 1;
    // The events go out 1, 2, 3, 4 and 5 times in table order. SendMessage finds each handler by
    // its text name, so these strings must match the registered names.
    for (const auto& c : cases) {
        for (int i = 0; i < times; ++i) {
            data->gameObject().SendMessage(c.operation);
        }
        ++times;
    }
    // Counting restarts so that this loop expects the same numbers. It checks only after all
    // events are sent, so one that also raised another's counter is caught: two elemental deaths
    // added to the four plain ones would read 6.
    times = 1;
    for (const auto& c : cases) {
        EXPECT_EQ(missions->*c.counter, times++) << c.operation;
    }
    EXPECT_EQ(missions->gold, 0);
    EXPECT_EQ(missions->jumps, 0);
}

// Bonus 0 is the glider, 1 the smash and 2 the nitro. The checks between the calls show that each
// arms its own component and leaves the later ones alone.
TEST_F(LevelDataScriptTest, PowerUpPickUpsSetTheirFlagAndArmTheirComponent) {
    LevelDataScript* data = BuildLevel(1);
    data->GetBonus(0);
    EXPECT_TRUE(data->planeur);
    EXPECT_FLOAT_EQ(glider->currTimeGlider, glider->maxTimeGlider);
    EXPECT_FALSE(grounder->canSmash);
    data->GetBonus(1);
    EXPECT_TRUE(data->grounder);
    EXPECT_TRUE(grounder->canSmash);
    EXPECT_FALSE(nitroReward->activeSelf());
    EXPECT_FLOAT_EQ(nitro->currTimeGlider, 0.0f);
    data->GetBonus(2);
    EXPECT_TRUE(data->nitro);
    EXPECT_FLOAT_EQ(nitro->currTimeGlider, nitro->maxTimeGlider);
    EXPECT_TRUE(nitroReward->activeSelf());

    data->RemovePlaneur();
    EXPECT_FALSE(data->planeur);
    EXPECT_TRUE(data->grounder);
    data->RemoveNitro();
    EXPECT_FALSE(data->nitro);
    EXPECT_TRUE(data->grounder);
    // The level's flags go; the power-ups themselves are dropped by the player's death.
    EXPECT_FLOAT_EQ(glider->currTimeGlider, glider->maxTimeGlider);
}

TEST_F(LevelDataScriptTest, DeathRevivesResetsPowerUpsAndFiresTheResetInOrder) {
    LevelDataScript* data = BuildLevel(1);
    runtime.Step(0.02);
    data->StartTimer();
    std::vector<int> order;
    data->myMultiDelegate.Subscribe([&] { order.push_back(1); });
    data->myMultiDelegate.Subscribe([&] { order.push_back(2); });
    glider->canvasSlider = engine::GameObject::Create("glider_gauge");
    data->GetBonus(0);
    data->GetBonus(1);
    data->GetBonus(2);
    glider->UseGlider();
    // The gauge must be showing before the death, or finding it hidden afterwards would prove
    // nothing.
    ASSERT_TRUE(glider->canvasSlider->activeSelf());
    data->PlayerDie();
    EXPECT_TRUE(rez->waiting);
    EXPECT_FALSE(glider->useGlider);
    EXPECT_FALSE(glider->canvasSlider->activeSelf());
    EXPECT_FALSE(grounder->canSmash);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(data->TimerStart);  // a death is always revived: the clock runs on
}

// Firing the reset with no subscribers must not cut the death short: the revive panel still waits
// and the nitro gauge goes from a quarter back to full.
TEST_F(LevelDataScriptTest, DeathWithNoResetCallbacksStillRevivesAndResets) {
    LevelDataScript* data = BuildLevel(1);
    nitro->nitroSlider = Make<engine::Slider>("nitro_gauge");
    data->GetBonus(2);
    nitro->nitroSlider->SetValue(0.25f);
    data->PlayerDie();
    EXPECT_TRUE(rez->waiting);
    EXPECT_FLOAT_EQ(nitro->nitroSlider->value(), 1.0f);
}

TEST_F(LevelDataScriptTest, RestartFromPauseResetsPowerUpsAndFiresTheReset) {
    LevelDataScript* data = BuildLevel(1);
    int resets = 0;
    data->myMultiDelegate.Subscribe([&] { ++resets; });
    data->GetBonus(1);
    data->ResetFromPause();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(grounder->canSmash);
    // Unlike a death, a restart resets the power-ups and calls the subscribers without asking for
    // a revive.
    EXPECT_FALSE(rez->waiting);
}

TEST_F(LevelDataScriptTest, BossDeathSwitchesTheEndAnimationOn) {
    LevelDataScript* data = BuildLevel(4);
    auto* anim = Make<AdsManagerScript>("end_anim");  // any component stands for the animation
    anim->SetEnabled(false);
    data->endAnim = anim;
    data->BossDie();
    EXPECT_TRUE(anim->enabled());
}

TEST_F(LevelDataScriptTest, EndLevelShowsResultsThenPaysTheGoldAndSendsTheTime) {
    LevelDataScript* data = BuildLevel(3);
    runtime.Step(0.02);
    // Drops the launch event sent by the first frame, so that the time is the only design event
    // left to count.
    analytics.Clear();
    data->StartTimer();
    data->lootGold(40, true);
    data->LootEmerald();
    now += 61.234;
    // The timer stops before the level ends because the label, the record and the event all use
    // its result: 61.234 seconds rounded to 61.23.
    data->StopTimer();
    data->EndLevel();

    // The results screen is up and shows the run's time, gold and gems.
    EXPECT_TRUE(panelEnd->isActiveAndEnabled());
    EXPECT_EQ(runTimeLabel->text, "61.23SEC");
    EXPECT_EQ(goldWonLabel->text, "+40");
    EXPECT_EQ(gemsWonLabel->text, "+1");
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("best_record3"), 61.23f);
    // The wallet starts at 200 and receives the 40 picked up in the run.
    EXPECT_EQ(wallet->MyGold(), 240);
    ASSERT_EQ(analytics.DesignEvents().size(), 1u);
    EXPECT_EQ(analytics.DesignEvents()[0], (engine::DesignEvent{"Timer:3", 61.23f}));
}

TEST_F(LevelDataScriptTest, FirstFinishMarksTheNextLevelEarned) {
    struct Case {
        int level;
        bool nextAlreadyOpen;
        bool challenge;
        bool writesNewUnlock;
        bool writesFreeRez;
    };
    // The next level is marked only when it is not yet open and the run is no challenge. The free
    // revive key needs the same and also depends on the level: finishing 4 or 12 writes it,
    // finishing 3 does not.
    const Case cases[] = {
        {3, false, false, true, false}, {4, false, false, true, true},
        {12, false, false, true, true}, {4, true, false, false, false},
        {3, true, false, false, false}, {4, false, true, false, false},
    };
    for (const Case& c : cases) {
        // Stored keys outlive the world, so one case's unlock would otherwise be found by the
        // next.
        store->Reset();
        const std::string next = "newunlock_level_" + std::to_string(c.level + 1);
        if (c.nextAlreadyOpen) {
            engine::PlayerPrefs::SetInt("unlock_level_" + std::to_string(c.level + 1), 1);
        }
        LevelDataScript* data = BuildLevel(c.level);
        wallet->challenge = c.challenge;
        data->EndLevel();
        EXPECT_EQ(engine::PlayerPrefs::HasKey(next), c.writesNewUnlock) << c.level;
        if (c.writesNewUnlock) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt(next), 1);
        }
        EXPECT_EQ(engine::PlayerPrefs::HasKey("freeRez"), c.writesFreeRez) << c.level;
        if (c.writesFreeRez) {
            // The default of 1 differs from the expected 0, so the value must come from the store.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("freeRez", 1), 0);
        }
        test::EndWorld(runtime);
    }
}

// The first half steps no frame, so no launch event is sent and the list can be empty. In the
// second the language setting holds the launch back, which leaves the time as the only event.
TEST_F(LevelDataScriptTest, ChallengeRunSendsNoTimeButChineseDoes) {
    LevelDataScript* data = BuildLevel(2);
    wallet->challenge = true;
    data->EndLevel();
    EXPECT_TRUE(analytics.DesignEvents().empty());
    EXPECT_EQ(wallet->MyGold(), 200);

    test::EndWorld(runtime);
    LanguageScript::chinese = true;
    data = BuildLevel(2);
    runtime.Step(0.02);
    data->EndLevel();
    ASSERT_EQ(analytics.DesignEvents().size(), 1u);
    EXPECT_EQ(analytics.DesignEvents()[0].path, "Timer:2");
}

// With no wallet to pay, the results still show the level's own count of 9, and finishing level 6
// still marks level 7.
TEST_F(LevelDataScriptTest, EndLevelWithoutAWalletStillHandsOverAndUnlocks) {
    LevelDataScript* data = BuildLevel(6, /*withWallet=*/false);
    data->lootGold(9, false);
    data->EndLevel();
    EXPECT_TRUE(panelEnd->isActiveAndEnabled());
    EXPECT_EQ(goldWonLabel->text, "+9");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("newunlock_level_7"), 1);
}

}  // namespace
}  // namespace game
