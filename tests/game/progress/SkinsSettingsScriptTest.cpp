/*
 * Tests the store that holds card counts, unlocked skins and the selected skin. Its state lives in
 * PlayerPrefs, so tests plant values there before or after creating a store and then compare what
 * the store reports with what is saved. Changes are announced through the class-wide OnValueChange
 * event, which ChangeCounter observes. The last tests cover a restart and a second store created
 * beside the first.
 */
#include "game/progress/SkinsSettingsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/i18n/LanguageScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using Skins = SkinsSettingsScript::Skins;

// Counts raises of the skin store's class-wide event while alive.
class ChangeCounter {
public:
    ChangeCounter() : token_(SkinsSettingsScript::OnValueChange.Subscribe([this] { ++count; })) {}
    // The subscribed lambda captures this, so the subscription has to end with the object.
    // Otherwise a later raise would increment a counter that no longer exists.
    ~ChangeCounter() { SkinsSettingsScript::OnValueChange.Unsubscribe(token_); }
    // Declared before token_, so it is already zero when the subscription is made.
    int count = 0;

private:
    engine::Event<>::Token token_;
};

class SkinsSettingsScriptTest : public test::ProgressWorld {
protected:
    SkinsSettingsScript* MakeStore() {
        return engine::GameObject::Create("SkinsSettings")->AddComponent<SkinsSettingsScript>();
    }
    // Reads the saved count without going through the store. A result of -1 means that the key
    // does not exist.
    static int StoredCards(const char* skin) {
        return engine::PlayerPrefs::GetInt(std::string("skins_value_") + skin, -1);
    }
};

TEST_F(SkinsSettingsScriptTest, FreshInstallOwnsAndWearsOnlyTheBaseSkin) {
    SkinsSettingsScript* store = MakeStore();
    EXPECT_EQ(store->skinsSelected, Skins::Render_Base_Skin);
    EXPECT_TRUE(store->UnlockedSkins(Skins::Render_Base_Skin));
    // 42 is the stored mark of an unlocked skin; OnlyFortyTwoUnlocks shows that 1 does not count.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("skins_unlocked_Render_Base_Skin"), 42);
    for (int i = 1; i < SkinsSettingsScript::kSkinCount; ++i) {
        const auto skin = static_cast<Skins>(i);
        EXPECT_FALSE(store->UnlockedSkins(skin)) << i;
        EXPECT_EQ(store->GetValueSkins(skin), 0) << i;
    }
}

TEST_F(SkinsSettingsScriptTest, TheBaseSkinIsUnlockedAgainAtEveryStart) {
    // Saved before the store exists, so the start itself has to replace the 0.
    engine::PlayerPrefs::SetInt("skins_unlocked_Render_Base_Skin", 0);
    SkinsSettingsScript* store = MakeStore();
    EXPECT_TRUE(store->UnlockedSkins(Skins::Render_Base_Skin));
}

TEST_F(SkinsSettingsScriptTest, RarityAndPriceFollowTheSkinTable) {
    SkinsSettingsScript* store = MakeStore();
    struct Case {
        Skins skin;
        int rarity;
        int price;
    };
    const Case cases[] = {
        {Skins::Render_Base_Skin, 0, 200},
        {Skins::Render_Bonnet, 0, 200},
        {Skins::Render_One_Piece, 0, 200},
        {Skins::Render_Skull, 1, 500},
        {Skins::Render_Zombi, 1, 500},
        {Skins::Render_Beer_Helmet, 1, 500},
        {Skins::Render_Crown, 2, 1000},
        {Skins::Render_Unicorn, 2, 1000},
        {Skins::Render_Indigene, 2, 1000},
        {Skins::Render_Tropical_Forest, 1, 500},
        {Skins::Render_Hermit_Crab_Helmet, 0, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->SkinsToStars(c.skin), c.rarity) << SkinsSettingsScript::Name(c.skin);
        EXPECT_EQ(SkinsSettingsScript::PriceOfRarity(store->SkinsToStars(c.skin)), c.price)
            << SkinsSettingsScript::Name(c.skin);
    }
    // The tally covers the skins that the table above leaves out: 6 + 9 + 6 makes 21. Rarity is
    // used as an index here, so it must stay within 0 to 2.
    int perRarity[3] = {0, 0, 0};
    for (int i = 0; i < SkinsSettingsScript::kSkinCount; ++i) {
        ++perRarity[store->SkinsToStars(static_cast<Skins>(i))];
    }
    EXPECT_EQ(perRarity[0], 6);
    EXPECT_EQ(perRarity[1], 9);
    EXPECT_EQ(perRarity[2], 6);
}

TEST_F(SkinsSettingsScriptTest, AValueThatNamesNoSkinHasRarityZeroAndIsLogged) {
    SkinsSettingsScript* store = MakeStore();
    // One value past the last skin and one before the first; both give rarity 0 and log one
    // warning each.
    EXPECT_EQ(store->SkinsToStars(Skins::SIZE_ENUM), 0);
    EXPECT_EQ(store->SkinsToStars(static_cast<Skins>(-1)), 0);
    EXPECT_EQ(LogCount("WARNING : skinstostars missing"), 2);
}

TEST_F(SkinsSettingsScriptTest, LootedCardsAreStoredCappedAtTenAndRaiseTheEvent) {
    SkinsSettingsScript* store = MakeStore();
    struct Case {
        int before;
        int quantity;
        int after;
    };
    // In the second case 9 + 3 would be 12 and is cut to 10. In the third the skin is already
    // full, yet the event is still raised once.
    const Case cases[] = {{0, 1, 1}, {9, 3, 10}, {10, 5, 10}, {0, 10, 10}, {4, 3, 7}};
    for (const Case& c : cases) {
        // Overwrites the saved count behind the store's back. The expected sums hold only if
        // LootCard starts from the saved value, not from one remembered from the previous case.
        engine::PlayerPrefs::SetInt("skins_value_Render_Pirate", c.before);
        // Created inside the loop, so the count starts at zero for each case.
        ChangeCounter changes;
        store->LootCard(Skins::Render_Pirate, c.quantity);
        EXPECT_EQ(store->GetValueSkins(Skins::Render_Pirate), c.after)
            << c.before << "+" << c.quantity;
        EXPECT_EQ(StoredCards("Render_Pirate"), c.after);
        EXPECT_EQ(changes.count, 1);
    }
    // Cards never unlock by themselves: buying costs gold.
    EXPECT_FALSE(store->UnlockedSkins(Skins::Render_Pirate));
}

TEST_F(SkinsSettingsScriptTest, ShopCardsGoToTheSkinOfTheirNameAndOtherCardsAreNotSkins) {
    SkinsSettingsScript* store = MakeStore();
    store->BuyCardsShop("Render_Crown", 4);
    EXPECT_EQ(store->GetValueSkins(Skins::Render_Crown), 4);
    // 4 + 8 would be 12, so shop cards meet the same cap of ten as looted ones.
    store->BuyCardsShop("Render_Crown", 8);
    EXPECT_EQ(store->GetValueSkins(Skins::Render_Crown), 10);

    ChangeCounter changes;
    // A card name that matches no skin is ignored: no event is raised and no key is created for
    // it.
    store->BuyCardsShop("fly", 30);
    EXPECT_EQ(changes.count, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("skins_value_fly"));
}

TEST_F(SkinsSettingsScriptTest, OnlyFortyTwoUnlocks) {
    SkinsSettingsScript* store = MakeStore();
    engine::PlayerPrefs::SetInt("skins_unlocked_Render_Skull", 1);
    EXPECT_FALSE(store->UnlockedSkins(Skins::Render_Skull));

    ChangeCounter changes;
    store->UnlockThisSkins(Skins::Render_Skull);
    EXPECT_TRUE(store->UnlockedSkins(Skins::Render_Skull));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("skins_unlocked_Render_Skull"), 42);
    EXPECT_EQ(changes.count, 1);
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0],
              (engine::AnalyticsEvent{"Skins", "theme", std::string("Render_Skull")}));
    // Unlocking leaves the selection to whoever shows the skin.
    EXPECT_EQ(store->skinsSelected, Skins::Render_Base_Skin);
}

TEST_F(SkinsSettingsScriptTest, AnUnlockInChineseSendsNoEvent) {
    SkinsSettingsScript* store = MakeStore();
    // This flag is class-wide, not part of the store. It suppresses the analytics event but not
    // the unlock itself.
    LanguageScript::chinese = true;
    store->UnlockThisSkins(Skins::Render_Inca);
    EXPECT_TRUE(store->UnlockedSkins(Skins::Render_Inca));
    EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(SkinsSettingsScriptTest, TheSelectionIsStoredByNameAndReadByTheNextStart) {
    SkinsSettingsScript* store = MakeStore();
    // The unicorn was not unlocked here, so SelectSkin does not check ownership; callers have to
    // do that before selecting.
    store->SelectSkin(Skins::Render_Unicorn);
    EXPECT_EQ(store->skinsSelected, Skins::Render_Unicorn);
    EXPECT_EQ(engine::PlayerPrefs::GetString("skins_selected"), "Render_Unicorn");

    // Ending the world and resetting the class-wide state imitates a restart. The saved name is
    // what carries the selection over, and store must not be used after this.
    test::EndWorld(runtime);
    test::ResetClassWideState();
    EXPECT_EQ(MakeStore()->skinsSelected, Skins::Render_Unicorn);
}

TEST_F(SkinsSettingsScriptTest, AStoredNameOfNoSkinWearsTheBaseSkin) {
    engine::PlayerPrefs::SetString("skins_selected", "Render_Nothing");
    EXPECT_EQ(MakeStore()->skinsSelected, Skins::Render_Base_Skin);
}

TEST_F(SkinsSettingsScriptTest, ASecondStoreDestroysItselfAndLeavesTheFirstInCharge) {
    SkinsSettingsScript* first = MakeStore();
    // Once the first store is running, the saved values are changed to differ from what it holds.
    // A duplicate that read them would wear the crown, and one that ran the normal start would
    // turn the 0 back into 42.
    first->SelectSkin(Skins::Render_Pirate);
    engine::PlayerPrefs::SetString("skins_selected", "Render_Crown");
    engine::PlayerPrefs::SetInt("skins_unlocked_Render_Base_Skin", 0);
    // Taken with the first store running, so it includes that store's own subscription; this is
    // why the count ends one lower at the close of the test.
    const size_t subscribers = SkinsSettingsScript::OnValueChange.count();

    engine::GameObject* second = engine::GameObject::Create("SkinsSettings");
    // The Ref turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> secondRef(second);
    SkinsSettingsScript* duplicate = second->AddComponent<SkinsSettingsScript>();
    // It read nothing, wrote nothing and subscribed to nothing before going.
    EXPECT_EQ(duplicate->skinsSelected, Skins::Render_Base_Skin);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("skins_unlocked_Render_Base_Skin"), 0);
    EXPECT_EQ(SkinsSettingsScript::OnValueChange.count(), subscribers);
    // The duplicate goes during this step, so its pointer may be read above but not below.
    runtime.Step(0.02);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(SkinsSettingsScript::exist);
    EXPECT_EQ(first->skinsSelected, Skins::Render_Pirate);

    // The one that stays lets go of the class-wide event when it goes.
    test::EndWorld(runtime);
    EXPECT_FALSE(SkinsSettingsScript::exist);
    EXPECT_EQ(SkinsSettingsScript::OnValueChange.count(), subscribers - 1);
}

}  // namespace
}  // namespace game
