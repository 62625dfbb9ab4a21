/*
 * Checks the wallet that holds currencies, lives, item counts, upgrade levels and the medal and
 * star totals. Saved keys are written before the wallet is created, because it reads them at
 * creation; the setters are then judged by the getter, the stored key and the class-wide change
 * event. Later tests raise the scene-loaded event with "menu", which makes the wallet recount gold
 * medals from best times and stars from mission slots, then ask for achievements by the star
 * total. Setup writes raise the change event too, so a counter is created only after them.
 */
#include "game/progress/GameSettingsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/ObscuredPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/ABScript.h"
#include "game/services/GooglePlayGamesScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

// Counts raises of the wallet's class-wide event while alive.
class ChangeCounter {
public:
    // The handler captures this object's address, so the counter has to stay where it was built
    // until its destructor unsubscribes.
    ChangeCounter() : token_(GameSettingsScript::OnValueChange.Subscribe([this] { ++count; })) {}
    ~ChangeCounter() { GameSettingsScript::OnValueChange.Unsubscribe(token_); }
    int count = 0;

private:
    engine::Event<>::Token token_;
};

class GameSettingsScriptTest : public test::ProgressWorld {
protected:
    GameSettingsScript* MakeWallet() {
        return engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
    }
    MedalReferenceScript* MakeMedals() {
        return engine::GameObject::Create("MedalReference")->AddComponent<MedalReferenceScript>();
    }
    GooglePlayGamesScript* MakeGames() {
        return engine::GameObject::Create("GooglePlayGames")->AddComponent<GooglePlayGamesScript>();
    }
    // Raises the event by hand with the scene's name. No scene is loaded, so the objects a test
    // has made stay in place.
    static void LoadMenu() { engine::SceneManager::sceneLoaded().Raise("menu"); }
};

TEST_F(GameSettingsScriptTest, FreshInstallReadsTheStoreDefaults) {
    // No key is written first, so each figure below is what the wallet falls back to for a missing
    // key.
    GameSettingsScript* wallet = MakeWallet();
    EXPECT_EQ(wallet->MyGold(), 200);
    EXPECT_EQ(wallet->MyDiamond(), 10);
    EXPECT_EQ(wallet->MyLife(), 20);
    EXPECT_EQ(wallet->MySeagull(), 1);
    EXPECT_EQ(wallet->MyTNT(), 1);
    EXPECT_EQ(wallet->MyNitro(), 1);
    EXPECT_EQ(wallet->MyShield(), 3);
    EXPECT_EQ(wallet->MySleep(), 3);
    EXPECT_EQ(wallet->MySpeed(), 3);
    EXPECT_EQ(wallet->MyLevelSeagull(), 5);
    EXPECT_EQ(wallet->MyLevelTNT(), 5);
    EXPECT_EQ(wallet->MyLevelNitro(), 4);
}

TEST_F(GameSettingsScriptTest, StoredValuesAreReadAtCreation) {
    engine::ObscuredPrefs::SetInt("mygold", 1234);
    engine::ObscuredPrefs::SetInt("levelNitro", 8);
    GameSettingsScript* wallet = MakeWallet();
    EXPECT_EQ(wallet->MyGold(), 1234);
    EXPECT_EQ(wallet->MyLevelNitro(), 8);
}

TEST_F(GameSettingsScriptTest, EverySetterStoresItsKeyAndRaisesTheEventEvenWithoutAChange) {
    GameSettingsScript* wallet = MakeWallet();
    // Getter and setter share one name as overloads, so each is wrapped in a lambda to fit the
    // table. The stored key can differ from the method's name: MySleep is kept under
    // "nbrRemoveMonster".
    struct Case {
        const char* key;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    const std::vector<Case> cases = {
        {"mygold", [&](int v) { wallet->MyGold(v); }, [&] { return wallet->MyGold(); }},
        {"mydiamond", [&](int v) { wallet->MyDiamond(v); }, [&] { return wallet->MyDiamond(); }},
        {"mySeagull", [&](int v) { wallet->MySeagull(v); }, [&] { return wallet->MySeagull(); }},
        {"myTNT", [&](int v) { wallet->MyTNT(v); }, [&] { return wallet->MyTNT(); }},
        {"myNitro", [&](int v) { wallet->MyNitro(v); }, [&] { return wallet->MyNitro(); }},
        {"nbrShield", [&](int v) { wallet->MyShield(v); }, [&] { return wallet->MyShield(); }},
        {"nbrRemoveMonster", [&](int v) { wallet->MySleep(v); }, [&] { return wallet->MySleep(); }},
        {"nbrSpeed", [&](int v) { wallet->MySpeed(v); }, [&] { return wallet->MySpeed(); }},
        {"levelSeagull", [&](int v) { wallet->MyLevelSeagull(v); },
         [&] { return wallet->MyLevelSeagull(); }},
        {"levelTNT", [&](int v) { wallet->MyLevelTNT(v); }, [&] { return wallet->MyLevelTNT(); }},
        {"levelNitro", [&](int v) { wallet->MyLevelNitro(v); },
         [&] { return wallet->MyLevelNitro(); }},
        {"stars", [&](int v) { wallet->MyStars(v); }, [&] { return wallet->MyStars(); }},
    };
    for (const Case& c : cases) {
        // A new counter per key starts at zero, so the 2 expected below is exactly the two writes
        // of -7, the second of which changes nothing.
        ChangeCounter changes;
        c.set(-7);  // the wallet never refuses, not even a negative balance
        EXPECT_EQ(c.get(), -7) << c.key;
        // The fallback of 99 differs from -7, so a key that was not written would fail here.
        EXPECT_EQ(engine::ObscuredPrefs::GetInt(c.key, 99), -7) << c.key;
        c.set(-7);
        EXPECT_EQ(changes.count, 2) << c.key;
    }
}

TEST_F(GameSettingsScriptTest, AnyWriteOfLivesGivesTen) {
    GameSettingsScript* wallet = MakeWallet();
    // The asks lie on both sides of ten: 19 is one life spent from the fresh 20, and 500 is far
    // above. Getter, public field and stored key must all agree on 10, with one raise per write.
    for (int asked : {19, 0, 3, 500}) {
        ChangeCounter changes;
        wallet->MyLife(asked);
        EXPECT_EQ(wallet->MyLife(), 10) << asked;
        EXPECT_EQ(wallet->life, 10);
        EXPECT_EQ(engine::ObscuredPrefs::GetInt("mylife", -1), 10);
        EXPECT_EQ(changes.count, 1);
    }
}

TEST_F(GameSettingsScriptTest, GoldMedalCountIsNotStoredButRaisesTheEvent) {
    GameSettingsScript* wallet = MakeWallet();
    ChangeCounter changes;
    wallet->MyMedalGold(4);
    EXPECT_EQ(wallet->medalGold, 4);
    EXPECT_EQ(changes.count, 1);
    // The whole store is checked, so creating the wallet on an empty store must not write the
    // defaults back either.
    EXPECT_TRUE(store->List().empty());
}

TEST_F(GameSettingsScriptTest, CurrentCardsSubtractWhatEarlierUpgradesSpent) {
    GameSettingsScript* wallet = MakeWallet();
    // Entry i is the price of going from level i + 1 to i + 2. Level 1 has spent nothing, level 3
    // has spent 2 + 4, and level 8 has spent all seven entries, 254, which leaves 46 of 300 nitro
    // cards.
    wallet->levelUpRef = {2, 4, 8, 16, 32, 64, 128};
    wallet->MySeagull(5);
    wallet->MyLevelSeagull(1);
    EXPECT_EQ(wallet->GetCurrentSeagull(), 5);
    wallet->MyLevelSeagull(3);
    EXPECT_EQ(wallet->GetCurrentSeagull(), 5 - (2 + 4));  // fewer cards than spent: negative

    wallet->MyTNT(40);
    wallet->MyLevelTNT(5);
    EXPECT_EQ(wallet->GetCurrentTNT(), 40 - (2 + 4 + 8 + 16));
    wallet->MyNitro(300);
    wallet->MyLevelNitro(8);
    EXPECT_EQ(wallet->GetCurrentNitro(), 300 - 254);
}

TEST_F(GameSettingsScriptTest, ShortUpgradeTableCountsOnlyTheStepsItHas) {
    GameSettingsScript* wallet = MakeWallet();
    wallet->levelUpRef = {2, 4};
    wallet->MySeagull(10);
    // Level 8 stands for seven upgrades but the table has two entries. The sum ends with the
    // table, so 10 - (2 + 4) = 4 remains.
    wallet->MyLevelSeagull(8);
    EXPECT_EQ(wallet->GetCurrentSeagull(), 4);
}

TEST_F(GameSettingsScriptTest, DuplicateDestroysItselfBeforeDoingAnything) {
    GameSettingsScript* first = MakeWallet();
    first->MyGold(321);
    // Both counts are taken with the first wallet already subscribed, so any increase later would
    // come from the duplicate.
    size_t subscribers = GameSettingsScript::OnValueChange.count();
    size_t sceneSubscribers = engine::SceneManager::sceneLoaded().count();

    engine::GameObject* second = engine::GameObject::Create("GameSettings");
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> secondRef(second);
    GameSettingsScript* duplicate = second->AddComponent<GameSettingsScript>();
    // It read nothing, subscribed to nothing, and it goes at the end of the frame.
    EXPECT_EQ(duplicate->MyGold(), 0);
    // A wallet that had read the store would give 4 here, the default for a missing key. The 1
    // shows that reading was skipped.
    EXPECT_EQ(duplicate->MyLevelNitro(), 1);
    EXPECT_EQ(GameSettingsScript::OnValueChange.count(), subscribers);
    EXPECT_EQ(engine::SceneManager::sceneLoaded().count(), sceneSubscribers);
    // The checks on the duplicate have to come before this step, since the object is gone after
    // it.
    runtime.Step(0.02);
    EXPECT_FALSE(secondRef);
    // The end of the duplicate must not clear the class-wide flag, which still stands for the
    // first wallet.
    EXPECT_TRUE(GameSettingsScript::exist);
    EXPECT_EQ(first->MyGold(), 321);
    EXPECT_EQ(engine::GameObject::Find("GameSettings")->GetComponent<GameSettingsScript>(), first);
}

TEST_F(GameSettingsScriptTest, MenuLoadRecountsGoldMedalsFromBestTimes) {
    MedalReferenceScript* medals = MakeMedals();
    // The third entry is the gold time, met by a best time at or below it. Levels 1 (30 of 30), 4
    // (12 of 50) and 6 (29.5 of 30) earn gold, which makes the 3 expected below.
    medals->level_1 = {60, 45, 30};
    medals->level_2 = {60, 45, 30};
    medals->level_3 = {60, 45, 30};
    medals->level_4 = {90, 70, 50};
    medals->level_5 = {};  // a table without a gold time earns nothing but does not stop the count
    medals->level_6 = {60, 45, 30};
    engine::PlayerPrefs::SetFloat("best_record1", 30.0f);   // exactly the gold time
    engine::PlayerPrefs::SetFloat("best_record2", -1.0f);   // never finished
    engine::PlayerPrefs::SetFloat("best_record3", 30.01f);  // just past gold
    engine::PlayerPrefs::SetFloat("best_record4", 12.0f);
    engine::PlayerPrefs::SetFloat("best_record5", 1.0f);
    engine::PlayerPrefs::SetFloat("best_record6", 29.5f);
    engine::PlayerPrefs::SetFloat("best_record17", 1.0f);  // no times past 16: the count stops
    GameSettingsScript* wallet = MakeWallet();
    wallet->MyMedalGold(7);  // a stale count from the last visit

    // Starts after the stale count is written, so that write's own raise is left out.
    ChangeCounter changes;
    LoadMenu();
    EXPECT_EQ(wallet->MyMedalGold(), 3);
    // Reset of both totals, then one raise per medal.
    EXPECT_EQ(changes.count, 2 + 3);

    // Only the menu starts a recount: loading a level leaves the count of raises at 5.
    engine::SceneManager::sceneLoaded().Raise("level_3");
    EXPECT_EQ(changes.count, 5);
}

TEST_F(GameSettingsScriptTest, TestGroupIsJudgedOnItsOwnTimesOverLevelsOneToNinetyNine) {
    engine::PlayerPrefs::SetInt("CHOOSEN", 1);
    engine::GameObject::Create("AB")->AddComponent<ABScript>();
    MedalReferenceScript* medals = MakeMedals();
    medals->level_1 = {60, 45, 30};
    // Gold is 60 for every level of the group. Times of 59, 60 and 10 on levels 1, 50 and 99 all
    // meet it, and level 100 lies past the count, so the total is 3. By its own table level 1
    // would need 30.
    medals->choosen = {100, 80, 60};
    engine::PlayerPrefs::SetFloat("best_record1", 59.0f);  // gold on the test group's times only
    engine::PlayerPrefs::SetFloat("best_record50", 60.0f);
    engine::PlayerPrefs::SetFloat("best_record99", 10.0f);
    engine::PlayerPrefs::SetFloat("best_record100", 10.0f);
    GameSettingsScript* wallet = MakeWallet();
    LoadMenu();
    EXPECT_EQ(wallet->MyMedalGold(), 3);
}

TEST_F(GameSettingsScriptTest, MenuLoadRecountsStarsAndStoresTheTotal) {
    // The key holds the level, then the slot from 0 to 2. The two stars of level 1 and the one of
    // level 27 make 3.
    engine::PlayerPrefs::SetInt("level_1_0", 1);
    engine::PlayerPrefs::SetInt("level_1_2", 1);
    engine::PlayerPrefs::SetInt("level_27_2", 1);
    engine::PlayerPrefs::SetInt("level_28_0", 1);  // past the levels counted
    engine::PlayerPrefs::SetInt("level_5_1", 2);   // only 1 means met
    GameSettingsScript* wallet = MakeWallet();
    // A wrong total to start from: adding to it would give 43 instead of 3.
    wallet->MyStars(40);
    LoadMenu();
    EXPECT_EQ(wallet->MyStars(), 3);
    EXPECT_EQ(engine::ObscuredPrefs::GetInt("stars", -1), 3);

    LoadMenu();  // counted afresh, not added to the last count
    EXPECT_EQ(wallet->MyStars(), 3);
}

TEST_F(GameSettingsScriptTest, StarTotalsAskForTheirAchievements) {
    struct Case {
        int stars;
        std::vector<std::string> requests;
    };
    // The totals sit around the thresholds: 2 is just short of the first, 3 and 50 meet one
    // exactly, and 81 is 27 levels of three slots.
    const Case cases[] = {
        {2, {}},
        {3, {"stars_3"}},
        {50, {"stars_3", "stars_50"}},
        {81, {"stars_3", "stars_50"}},  // every slot of the 27 counted levels
    };
    for (const Case& c : cases) {
        // Each case has a world of its own and an emptied store, so no wallet or star of the case
        // before takes part.
        engine::Runtime world;
        store->Reset();
        for (int i = 0; i < c.stars; ++i) {
            // Fills the slots level by level: star 3 goes to level 2, slot 0, and star 80 to level
            // 27, slot 2.
            engine::PlayerPrefs::SetInt(SavedKeys::MissionSlot(1 + i / 3, i % 3), 1);
        }
        gamesService.reportedAchievements.clear();
        // The games component must exist before the menu loads, as the recount makes its requests
        // then.
        MakeGames();
        MakeWallet();
        LoadMenu();
        world.Step(1.0 / 60.0);  // the service confirms a frame later
        EXPECT_EQ(UnlockedAchievements(), c.requests) << c.stars;
        LoadMenu();  // the next visit's recount asks again: each stays unlocked once
        world.Step(1.0 / 60.0);
        EXPECT_EQ(UnlockedAchievements(), c.requests) << c.stars;
        // The raw reports are counted as well, so the second recount must not send an achievement
        // again.
        EXPECT_EQ(gamesService.reportedAchievements.size(), c.requests.size()) << c.stars;
        test::EndWorld(world);
    }
}

TEST_F(GameSettingsScriptTest, WithoutGamesServiceOrMedalTimesTheRecountStillRuns) {
    engine::PlayerPrefs::SetInt("level_2_1", 1);
    engine::PlayerPrefs::SetFloat("best_record1", 1.0f);
    // Neither a medal table nor a games component is made. The stored star still counts, while the
    // best time of one second earns no medal because there is no gold time to hold it against.
    GameSettingsScript* wallet = MakeWallet();
    LoadMenu();
    EXPECT_EQ(wallet->MyStars(), 1);
    EXPECT_EQ(wallet->MyMedalGold(), 0);
}

}  // namespace
}  // namespace game
