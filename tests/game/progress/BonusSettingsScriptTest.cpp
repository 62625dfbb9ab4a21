/*
 * Checks the upgrade tables that turn a power-up's stored level into its duration, speed, price
 * and next step. The wallet holds the levels and cards, and the tables ask it for them on each
 * query, so a test can change the wallet and query the same tables again. Build makes the wallet
 * before the tables, and one test leaves it out to see the fallback. The cases cover every level,
 * both ends of the range, stored levels outside it, and a second load of the boot scene.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/ObscuredPrefs.h"
#include "game/progress/BonusSettingsScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using Bonus = BonusSettingsScript::bonus;

class BonusSettingsScriptTest : public test::ProgressWorld {
protected:
    // The wallet, then the tables, as the boot scene orders them.
    BonusSettingsScript* Build(bool withWallet = true) {
        // Without a wallet the member stays null, so Levels and the card setters must not be used
        // after Build(false).
        if (withWallet) {
            wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        }
        return engine::GameObject::Create("BonusSettings")->AddComponent<BonusSettingsScript>();
    }
    void Levels(int level) {
        wallet->MyLevelSeagull(level);
        wallet->MyLevelTNT(level);
        wallet->MyLevelNitro(level);
    }

    GameSettingsScript* wallet = nullptr;
};

// One expected line of the tables per level. The glide, area and burn are totals at that level,
// while the two next values are the increase still to come.
struct LevelRow {
    int level;
    float glide;
    int glideSpeed;
    float area;
    float burn;
    int nitroSpeed;
    int price;
    // What the next level adds to the glide and the area.
    float nextGlide;
    float nextArea;
};

// Each total is the one before plus its step: the area goes 3.0, then 3.2 and 3.4 by steps of 0.2,
// then 3.7 by a step of 0.3. Prices are looked up for the level and not summed. Level 8 is the
// last, so its steps are zero.
TEST_F(BonusSettingsScriptTest, EachLevelSumsTheTablesUpToIt) {
    const LevelRow rows[] = {
        {1, 2.3f, 24, 3.0f, 1.3f, 22, 5, 0.1f, 0.2f},
        {2, 2.4f, 25, 3.2f, 1.4f, 23, 10, 0.1f, 0.2f},
        {3, 2.5f, 26, 3.4f, 1.5f, 24, 100, 0.1f, 0.3f},
        {4, 2.6f, 27, 3.7f, 1.6f, 25, 250, 0.1f, 0.3f},
        {5, 2.7f, 28, 4.0f, 1.7f, 26, 450, 0.1f, 0.4f},
        {6, 2.8f, 29, 4.4f, 1.8f, 27, 700, 0.1f, 0.4f},
        {7, 2.9f, 30, 4.8f, 1.9f, 28, 1000, 0.1f, 0.5f},
        {8, 3.0f, 31, 5.3f, 2.0f, 29, 1350, 0.0f, 0.0f},
    };
    BonusSettingsScript* tables = Build();
    for (const LevelRow& row : rows) {
        SCOPED_TRACE(row.level);
        // The levels change after the tables were built, so an answer cached at start-up would
        // fail from the second row on.
        Levels(row.level);
        EXPECT_NEAR(tables->GetCurrDuration(Bonus::fly), row.glide, 1e-5f);
        EXPECT_EQ(tables->GetCurrSpeed(Bonus::fly), row.glideSpeed);
        EXPECT_NEAR(tables->GetCurrDuration(Bonus::tnt), row.area, 1e-5f);
        EXPECT_EQ(tables->GetCurrSpeed(Bonus::tnt), 0);
        EXPECT_NEAR(tables->GetCurrDuration(Bonus::nitro), row.burn, 1e-5f);
        EXPECT_EQ(tables->GetCurrSpeed(Bonus::nitro), row.nitroSpeed);
        EXPECT_EQ(tables->GetPrice(Bonus::fly), row.price);
        EXPECT_EQ(tables->GetPrice(Bonus::tnt), row.price);
        EXPECT_NEAR(tables->GetNextDuration(Bonus::fly), row.nextGlide, 1e-6f);
        EXPECT_NEAR(tables->GetNextDuration(Bonus::tnt), row.nextArea, 1e-6f);
        EXPECT_EQ(tables->GetNextSpeed(Bonus::fly), row.level < 8 ? 1 : 0);
        EXPECT_EQ(tables->GetNextSpeed(Bonus::tnt), 0);
    }
}

TEST_F(BonusSettingsScriptTest, AFreshInstallGlidesTwoSevenAtSpeedTwentyEightAndBurnsOneSix) {
    runtime.scenes().LoadNow("boot");
    engine::GameObject* holder = engine::GameObject::Find("BonusSettings");
    ASSERT_NE(holder, nullptr);
    auto* tables = holder->GetComponent<BonusSettingsScript>();
    ASSERT_NE(tables, nullptr);
    EXPECT_NE(tables->settings.get(), nullptr);
    // These values match level 5 for the glide and the area and level 4 for the nitro in the table
    // above, so a fresh install does not start at level 1.
    EXPECT_NEAR(tables->GetCurrDuration(Bonus::fly), 2.7f, 1e-5f);
    EXPECT_EQ(tables->GetCurrSpeed(Bonus::fly), 28);
    EXPECT_NEAR(tables->GetCurrDuration(Bonus::tnt), 4.0f, 1e-5f);
    EXPECT_NEAR(tables->GetCurrDuration(Bonus::nitro), 1.6f, 1e-5f);

    // Loaded again, the boot scene keeps the first tables.
    runtime.scenes().LoadNow("boot");
    runtime.Step(0.02);
    // Comparing pointers shows that the first component itself survived, not an equal copy. The
    // step before it gives a duplicate from the second load time to go.
    EXPECT_EQ(engine::GameObject::Find("BonusSettings")->GetComponent<BonusSettingsScript>(),
              tables);
    EXPECT_TRUE(BonusSettingsScript::exist);
}

TEST_F(BonusSettingsScriptTest, CardsTowardTheNextLevelDecideWhetherItCanBeReached) {
    BonusSettingsScript* tables = Build();
    // The cards each step costs, starting with the step from level 1 to 2.
    wallet->levelUpRef = {2, 4, 10, 20, 35, 50, 80};
    Levels(1);
    wallet->MySeagull(1);
    EXPECT_FALSE(tables->CanLevelUp(Bonus::fly));
    wallet->MySeagull(2);
    EXPECT_TRUE(tables->CanLevelUp(Bonus::fly));
    // At level 3 the cards of the first two steps (2 + 4) are spent: 15 leave 9 of 10.
    Levels(3);
    wallet->MyTNT(15);
    EXPECT_FALSE(tables->CanLevelUp(Bonus::tnt));
    wallet->MyTNT(16);
    // Sixteen cards less the six spent leave exactly the 10 this step costs, so meeting the price
    // is enough.
    EXPECT_TRUE(tables->CanLevelUp(Bonus::tnt));
    EXPECT_FALSE(tables->CanLevelUp(Bonus::nitro));
    // The top level has no next step, however many cards there are.
    Levels(8);
    wallet->MyNitro(10000);
    EXPECT_FALSE(tables->CanLevelUp(Bonus::nitro));
}

// The levels are written straight to the saved values before the wallet exists, as a damaged save
// would hold them. Reading brings 0 up to 1 and 12 down to 8, so prices and durations come from
// the first and last rows, and the nitro has no next step.
TEST_F(BonusSettingsScriptTest, AStoredLevelOutOfRangeReadsTheNearestRow) {
    engine::ObscuredPrefs::SetInt(std::string(SavedKeys::kLevelSeagull.name), 0);
    engine::ObscuredPrefs::SetInt(std::string(SavedKeys::kLevelNitro.name), 12);
    BonusSettingsScript* tables = Build();
    EXPECT_EQ(tables->Level(Bonus::fly), 1);
    EXPECT_NEAR(tables->GetCurrDuration(Bonus::fly), 2.3f, 1e-5f);
    EXPECT_EQ(tables->GetPrice(Bonus::fly), 5);
    EXPECT_EQ(tables->Level(Bonus::nitro), 8);
    EXPECT_NEAR(tables->GetCurrDuration(Bonus::nitro), 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(tables->GetNextDuration(Bonus::nitro), 0.0f);
}

// The answers equal those of the boot scene on a fresh install. With no wallet there are no cards
// to count, so no level can be reached.
TEST_F(BonusSettingsScriptTest, WithoutAWalletTheTablesAnswerForAFreshInstall) {
    BonusSettingsScript* tables = Build(/*withWallet=*/false);
    EXPECT_NEAR(tables->GetCurrDuration(Bonus::fly), 2.7f, 1e-5f);
    EXPECT_NEAR(tables->GetCurrDuration(Bonus::nitro), 1.6f, 1e-5f);
    EXPECT_FALSE(tables->CanLevelUp(Bonus::fly));
}

}  // namespace
}  // namespace game
