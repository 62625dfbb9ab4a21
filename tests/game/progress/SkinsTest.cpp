/*
 * Tests the skins screen from saved data to what the player sees. The wallet and the skin store
 * come first, then OpenPanel builds the panel and a model, and selecting a card changes both the
 * panel's controls and the model's look. Store changes reach the open panel, its cards and the
 * badge through OnValueChange, so many checks follow a call directly without stepping the runtime.
 * Later tests load the real level and menu scenes, and one covers the separate gauge component.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EnumNames.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/view/MeshRenderer.h"
#include "game/menu/PanelNeedEmeraldScript.h"
#include "game/progress/CardSkinsScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/PanelSkinsScript.h"
#include "game/progress/SavedKeys.h"
#include "game/progress/SkinsPlayerScript.h"
#include "game/progress/SkinsSettingsScript.h"
#include "game/progress/SkinsSliderScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Skins = SkinsSettingsScript::Skins;

// Indexes the name table without a range check, so skin has to be a real skin and not SIZE_ENUM.
const char* NameOf(Skins skin) {
    return engine::EnumNames<Skins>::names[static_cast<size_t>(skin)];
}

// The shipped skins panel and a model dressed by it, over the wallet and the skin store, as
// the menu holds them.
class SkinsTest : public test::ProgressWorld {
protected:
    // The wallet and store exist before the panel does, which lets a test give cards, gold or
    // unlocks first and then open the panel on that state.
    void SetUp() override {
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        skins = engine::GameObject::Create("SkinsSettings")->AddComponent<SkinsSettingsScript>();
    }

    // Builds the panel now, as a menu load would, with what is saved at that moment.
    void OpenPanel() {
        model = engine::Instantiate("TirloModel")->GetComponent<SkinsPlayerScript>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* root = engine::Instantiate("PanelSkins", canvas);
        panel = root->GetComponent<PanelSkinsScript>();
        badge = engine::GameObject::Create("Badge");
        // Starts hidden, so a badge found active later was switched on by the panel.
        badge->SetActive(false);
        badgeText = engine::GameObject::Create("count", badge)->AddComponent<engine::Text>();
        // These references are set before the first step, so the model and badge are in place when
        // the panel and its cards run for the first time.
        panel->playerSkin = model;
        panel->notif = badge;
        panel->textNotif = badgeText;
        runtime.Step(0.02);
    }
    // Finds the card of a skin. A missing card is reported as a failure and the first card is
    // returned to keep the test running, which requires that allCards is not empty.
    CardSkinsScript& Card(Skins skin) {
        for (const auto& card : panel->allCards) {
            if (card && card->skins == skin) {
                return *card;
            }
        }
        ADD_FAILURE() << "no card for " << NameOf(skin);
        return *panel->allCards.front();
    }
    static std::string Label(const engine::Ref<engine::Text>& text) {
        return text ? text->text : "(none)";
    }
    // Looks at the object's own active flag and ignores its parents; a null reference counts as
    // hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    // The hat or mask objects the model shows.
    std::vector<std::string> HatsShown() const {
        std::vector<std::string> shown;
        // Walks the addresses of the model's references. A new hat has to be added to this list,
        // or it could stay visible without a test noticing. The result follows the order of the
        // list and is empty for skins without a hat.
        for (const auto* hat :
             {&model->normalHat, &model->indian, &model->crown, &model->beer, &model->bonnet,
              &model->conquistador, &model->akuMask, &model->helmetdark, &model->hermes,
              &model->bernard, &model->inca, &model->indiana, &model->bowlcut, &model->jackSparrow,
              &model->lilPookle, &model->strawhat, &model->pirateHat, &model->skull,
              &model->unicorn}) {
            if (Shown(*hat)) {
                shown.push_back((*hat)->name());
            }
        }
        return shown;
    }
    // Works like HatsShown for the four sets of eyes. Comparing with a list of one name also
    // catches two sets shown together.
    std::vector<std::string> EyesShown() const {
        std::vector<std::string> shown;
        for (const auto* eyes :
             {&model->normalEyes, &model->unicornEyes, &model->zombiEyes, &model->onlyEyes}) {
            if (Shown(*eyes)) {
                shown.push_back((*eyes)->name());
            }
        }
        return shown;
    }

    // Plain pointers to objects that live in the engine's world. The ones OpenPanel fills stay
    // null until it is called.
    GameSettingsScript* wallet = nullptr;
    SkinsSettingsScript* skins = nullptr;
    SkinsPlayerScript* model = nullptr;
    PanelSkinsScript* panel = nullptr;
    engine::GameObject* badge = nullptr;
    engine::Text* badgeText = nullptr;
};

TEST_F(SkinsTest, AFreshInstallShowsTheBaseSkinOwnedAndWornAndEveryOtherCardEmpty) {
    OpenPanel();
    // SIZE_ENUM is the number of skins, so this asks for one card per skin before the loop looks
    // them up.
    ASSERT_EQ(panel->allCards.size(), static_cast<size_t>(Skins::SIZE_ENUM));
    EXPECT_EQ(panel->currSkins, Skins::Render_Base_Skin) << "the selected card chose itself";
    EXPECT_TRUE(Shown(panel->valid));
    EXPECT_FALSE(Shown(panel->goButton));
    EXPECT_FALSE(Shown(panel->sliderGO));
    EXPECT_TRUE(Shown(Card(Skins::Render_Base_Skin).selectSprite));
    EXPECT_TRUE(Shown(Card(Skins::Render_Base_Skin).validGO));
    // Starts at 1 because the base skin, value 0, is owned and was checked above.
    for (int i = 1; i < static_cast<int>(Skins::SIZE_ENUM); ++i) {
        CardSkinsScript& card = Card(static_cast<Skins>(i));
        EXPECT_EQ(Label(card.sliderText), "0/10") << NameOf(card.skins);
        EXPECT_FALSE(card.canBuy) << NameOf(card.skins);
        EXPECT_FALSE(Shown(card.validGO)) << NameOf(card.skins);
        EXPECT_FALSE(Shown(card.selectSprite)) << NameOf(card.skins);
        EXPECT_EQ(card.spriteSkin->sprite, NameOf(card.skins)) << "its card's picture";
        // One rarity marker, the skin's own.
        int rarity = skins->SkinsToStars(card.skins);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(Shown(card.allStars[static_cast<size_t>(r)]), r == rarity)
                << NameOf(card.skins);
        }
    }
    EXPECT_FALSE(badge->activeSelf()) << "nothing to buy";
    EXPECT_EQ(HatsShown(), std::vector<std::string>{"normalHat"});
    EXPECT_EQ(EyesShown(), std::vector<std::string>{"normalEyes"});
}

TEST_F(SkinsTest, ASkinWithAllItsCardsShowsItsPriceByRarity) {
    struct Case {
        Skins skin;
        int price;
    };
    // One skin of each rarity gets its ten cards before the panel exists, so the panel has to pick
    // the counts up while opening and not from the event.
    for (const Case& c : {Case{Skins::Render_Bonnet, 200}, Case{Skins::Render_Skull, 500},
                          Case{Skins::Render_Crown, 1000}}) {
        skins->LootCard(c.skin, 10);
    }
    OpenPanel();
    for (const Case& c : {Case{Skins::Render_Bonnet, 200}, Case{Skins::Render_Skull, 500},
                          Case{Skins::Render_Crown, 1000}}) {
        // Selecting a locked skin moves the frame and shows the price, but the store's selection
        // stays on the base skin until the purchase.
        Card(c.skin).SelectSkins();
        EXPECT_EQ(panel->priceValue, c.price) << NameOf(c.skin);
        EXPECT_EQ(Label(panel->price), std::to_string(c.price)) << NameOf(c.skin);
        EXPECT_TRUE(Shown(panel->goButton)) << NameOf(c.skin);
        EXPECT_FALSE(Shown(panel->sliderGO)) << NameOf(c.skin);
        EXPECT_FALSE(Shown(panel->valid)) << NameOf(c.skin);
        EXPECT_TRUE(Shown(Card(c.skin).selectSprite));
        EXPECT_FALSE(Shown(Card(Skins::Render_Base_Skin).selectSprite)) << "one frame at a time";
        EXPECT_EQ(skins->skinsSelected, Skins::Render_Base_Skin) << "a locked skin is not chosen";
    }
    EXPECT_TRUE(badge->activeSelf());
    // Three skins hold all ten cards and are still locked, so the badge counts three.
    EXPECT_EQ(badgeText->text, "3");
}

TEST_F(SkinsTest, ExactGoldBuysAndSelectsTheSkinAndOneGoldShortChangesNothing) {
    skins->LootCard(Skins::Render_Skull, 10);
    // With an argument MyGold sets the balance, without one it reads it. A skull costs 500, so 499
    // is one short.
    wallet->MyGold(499);
    // The offer is not handed to the panel by this test; the panel has to reach it by itself when
    // gold is missing.
    engine::GameObject* offer = engine::Instantiate("PanelNeedEmerald");
    auto* needGold = offer->GetComponent<PanelNeedEmeraldScript>();
    ASSERT_NE(needGold, nullptr);
    OpenPanel();
    Card(Skins::Render_Skull).SelectSkins();
    panel->BuySkins();
    EXPECT_EQ(wallet->MyGold(), 499);
    EXPECT_FALSE(skins->UnlockedSkins(Skins::Render_Skull));
    EXPECT_TRUE(Shown(panel->goButton)) << "still for sale";
    EXPECT_EQ(skins->skinsSelected, Skins::Render_Base_Skin);
    // The missing-gold offer asks for the one gold short, on the panel's behalf.
    EXPECT_EQ(needGold->newGold, 1);
    EXPECT_EQ(needGold->saveSender.get(), &panel->gameObject());
    EXPECT_TRUE(Shown(needGold->popUp));

    // Replaces the 499 rather than adding to it, so paying 500 leaves exactly 0.
    wallet->MyGold(500);
    panel->BuySkins();
    EXPECT_EQ(wallet->MyGold(), 0);
    EXPECT_TRUE(skins->UnlockedSkins(Skins::Render_Skull));
    // UnlockThisSkins alone leaves the selection as it was, so buying has to select the skin as
    // well.
    EXPECT_EQ(skins->skinsSelected, Skins::Render_Skull);
    EXPECT_EQ(engine::PlayerPrefs::GetString("skins_selected"), "Render_Skull");
    EXPECT_TRUE(Shown(panel->valid));
    EXPECT_FALSE(Shown(panel->goButton));
    CardSkinsScript& card = Card(Skins::Render_Skull);
    EXPECT_FALSE(card.canBuy);
    EXPECT_TRUE(Shown(card.validGO));
    EXPECT_FALSE(Shown(card.sliderGO));
    EXPECT_EQ(HatsShown(), std::vector<std::string>{"skull"});
}

TEST_F(SkinsTest, CardsFillTheGaugeUpToTenAndTheBadgeCountsWhatCanBeBought) {
    // Nine is one below the full gauge, the highest count that still cannot be bought.
    skins->LootCard(Skins::Render_Bonnet, 9);
    OpenPanel();
    CardSkinsScript& card = Card(Skins::Render_Bonnet);
    EXPECT_EQ(Label(card.sliderText), "9/10");
    EXPECT_FALSE(card.canBuy);
    EXPECT_FALSE(badge->activeSelf());
    card.SelectSkins();
    EXPECT_TRUE(Shown(panel->sliderGO));
    EXPECT_EQ(Label(panel->textSlider), "9/10");
    // The bar holds the number of cards itself, not a fraction of ten.
    EXPECT_FLOAT_EQ(panel->sliderGO->GetComponent<engine::Slider>()->value(), 9.0f);

    // A reward of three on nine.
    skins->LootCard(Skins::Render_Bonnet, 3);
    EXPECT_EQ(skins->GetValueSkins(Skins::Render_Bonnet), 10);
    EXPECT_EQ(Label(card.sliderText), "10/10");
    EXPECT_TRUE(card.canBuy);
    EXPECT_EQ(card.sliderBackground->color, card.myColor) << "a full gauge";
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badgeText->text, "1");
    // The inca was given all ten cards at once and joins the bonnet, although its card is not the
    // selected one.
    skins->LootCard(Skins::Render_Inca, 10);
    EXPECT_EQ(badgeText->text, "2");

    // Closed, the panel and its cards stop listening.
    panel->gameObject().SetActive(false);
    skins->LootCard(Skins::Render_Crown, 4);
    // The store now holds four crown cards. The label would read 4/10 if the card had still heard
    // the event.
    EXPECT_EQ(Label(Card(Skins::Render_Crown).sliderText), "0/10");
    EXPECT_EQ(badgeText->text, "2");
}

TEST_F(SkinsTest, EachSkinDressesTheModelAndTheNextTakesItAllOffFirst) {
    OpenPanel();
    // Unicorn then Pirate: only the pirate's hat, the normal eyes and the base body stay.
    Card(Skins::Render_Unicorn).SelectSkins();
    EXPECT_EQ(HatsShown(), std::vector<std::string>{"unicorn"});
    EXPECT_EQ(EyesShown(), std::vector<std::string>{"unicornEyes"});
    EXPECT_EQ(model->bodyRenderer->material, model->materialUnicorn);
    Card(Skins::Render_Pirate).SelectSkins();
    EXPECT_EQ(HatsShown(), std::vector<std::string>{"pirateHat"});
    EXPECT_EQ(EyesShown(), std::vector<std::string>{"normalEyes"});
    EXPECT_EQ(model->bodyRenderer->material, model->materialBase);

    // Every skin, from any other, as the shipped model is wired.
    struct Look {
        Skins skin;
        std::vector<std::string> hats;
        const char* eyes;
        // Points at one of the model's own materials, so the table must be built after OpenPanel
        // and used while that model lives.
        const engine::Material* body;
    };
    // The row order matters, because the loop below picks its targets by index. Inserting a row
    // means adjusting those numbers.
    const std::vector<Look> looks = {
        {Skins::Render_Base_Skin, {"normalHat"}, "normalEyes", &model->materialBase},
        {Skins::Render_Beer_Helmet, {"beer"}, "normalEyes", &model->materialBase},
        {Skins::Render_Bonnet, {"bonnet"}, "normalEyes", &model->materialBase},
        {Skins::Render_Conquistadore, {"conquistador"}, "normalEyes", &model->materialBase},
        {Skins::Render_Crown, {"crown"}, "normalEyes", &model->materialBase},
        {Skins::Render_Eyes, {}, "onlyEyes", &model->materialBase},
        {Skins::Render_Helmet, {"helmetdark"}, "onlyEyes", &model->materialDarkHelmet},
        {Skins::Render_Hermes_Helmet, {"hermes"}, "normalEyes", &model->materialBase},
        {Skins::Render_Hermit_Crab_Helmet, {"bernard"}, "normalEyes", &model->materialBase},
        {Skins::Render_Inca, {"inca"}, "normalEyes", &model->materialBase},
        {Skins::Render_Indian, {"indian"}, "normalEyes", &model->materialBase},
        {Skins::Render_Indiana_Jones, {"indiana"}, "normalEyes", &model->materialBase},
        {Skins::Render_Indigene, {"bowlcut"}, "normalEyes", &model->materialBase},
        {Skins::Render_Jack_Sparrow, {"jackSparrow"}, "normalEyes", &model->materialBase},
        {Skins::Render_Lil_Pookle, {"lilPookle"}, "normalEyes", &model->materialBase},
        {Skins::Render_One_Piece, {"strawhat"}, "normalEyes", &model->materialBase},
        {Skins::Render_Pirate, {"pirateHat"}, "normalEyes", &model->materialBase},
        {Skins::Render_Skull, {"skull"}, "normalEyes", &model->materialBase},
        {Skins::Render_Tropical_Forest, {"akuMask"}, "normalEyes", &model->materialBase},
        {Skins::Render_Unicorn, {"unicorn"}, "unicornEyes", &model->materialUnicorn},
        {Skins::Render_Zombi, {}, "zombiEyes", &model->materialZombi},
    };
    for (const Look& from : looks) {
        // The targets are the dark helmet, unicorn, zombi, pirate and base skin: three that change
        // body and eyes, one plain hat and the default. With 21 starting skins this gives 105
        // changes, including five where a skin is selected again on top of itself.
        for (const Look& to : {looks[6], looks[19], looks[20], looks[16], looks[0]}) {
            Card(from.skin).SelectSkins();
            Card(to.skin).SelectSkins();
            EXPECT_EQ(HatsShown(), to.hats) << NameOf(from.skin) << " then " << NameOf(to.skin);
            EXPECT_EQ(EyesShown(), std::vector<std::string>{to.eyes}) << NameOf(to.skin);
            EXPECT_EQ(model->bodyRenderer->material, *to.body) << NameOf(to.skin);
        }
        // The model wears the base skin at this point, the last target, so each look is also
        // checked when put on from the default.
        Card(from.skin).SelectSkins();
        EXPECT_EQ(HatsShown(), from.hats) << NameOf(from.skin);
        EXPECT_EQ(EyesShown(), std::vector<std::string>{from.eyes}) << NameOf(from.skin);
        EXPECT_EQ(model->bodyRenderer->material, *from.body) << NameOf(from.skin);
        EXPECT_EQ(model->worn, from.skin);
    }
    // The four bodies are four looks.
    EXPECT_NE(model->materialBase.color, model->materialUnicorn.color);
    EXPECT_NE(model->materialBase.color, model->materialDarkHelmet.color);
    EXPECT_NE(model->materialBase.color, model->materialZombi.color);
}

TEST_F(SkinsTest, TheCharacterWearsTheSelectedSkinInALevel) {
    // Loading a scene destroys the objects of the old one. Keeping the store and wallet alive
    // carries the selection into the level.
    engine::DontDestroyOnLoad(&skins->gameObject());
    engine::DontDestroyOnLoad(&wallet->gameObject());
    skins->UnlockThisSkins(Skins::Render_Crown);
    skins->SelectSkin(Skins::Render_Crown);
    runtime.scenes().LoadNow("level_1");
    runtime.Step(0.02);
    engine::GameObject* tirlo = engine::GameObject::Find("Tirlo");
    ASSERT_NE(tirlo, nullptr);
    // The dresser sits on the child named tirlo in lower case, not on the Tirlo object found
    // above.
    auto* dresser =
        tirlo->transform().Find("tirlo")->gameObject().GetComponent<SkinsPlayerScript>();
    ASSERT_NE(dresser, nullptr);
    // HatsShown and EyesShown read the model member, which is still null here because this test
    // does not open the panel.
    model = dresser;
    EXPECT_EQ(model->worn, Skins::Render_Crown);
    EXPECT_EQ(HatsShown(), std::vector<std::string>{"crown"});
    EXPECT_EQ(EyesShown(), std::vector<std::string>{"normalEyes"});
    // Stricter than Shown: the parents of the crown have to be active too.
    EXPECT_TRUE(model->crown->activeInHierarchy());
}

// The menu as the game reaches it, twice: through the boot scene, whose store stays the one
// store, with the second menu's panel listening to it and the first one's gone quiet.
class SkinsMenuTest : public test::ProgressWorld {
protected:
    void Open() {
        runtime.scenes().LoadNow("boot");
        runtime.scenes().LoadNow("menu");
        runtime.Step(1.0 / 60.0);
    }
    // Counts live objects that carry a store. Objects that are no longer live may still be in the
    // runtime's list, so they are skipped.
    int Stores() const {
        int n = 0;
        for (const auto& object : runtime.objects()) {
            n += object->live() && object->GetComponent<SkinsSettingsScript>() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(SkinsMenuTest, TheMenuOpenedTwiceKeepsOneStoreAndOnlyTheLivePanelListens) {
    Open();
    // Taken with the first menu open, so it covers the store, the panel and its cards. Listeners
    // left behind by that menu would make the second count larger.
    const size_t listeners = SkinsSettingsScript::OnValueChange.count();
    // Kept to compare by address: the store found after the second opening must be this very one,
    // not an equal replacement.
    auto* store = engine::GameObject::Find("SkinsSettings")->GetComponent<SkinsSettingsScript>();
    Open();
    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(Stores(), 1);
    EXPECT_EQ(engine::GameObject::Find("SkinsSettings")->GetComponent<SkinsSettingsScript>(),
              store);
    EXPECT_EQ(SkinsSettingsScript::OnValueChange.count(), listeners)
        << "the first menu's panel and cards left with it";

    // Given through the surviving store, so the second menu's card and badge must be listening to
    // it.
    store->LootCard(Skins::Render_Bonnet, 10);
    engine::GameObject* card = engine::GameObject::Find(
        "MenuCanvas/Sections/UpgradeSection/PanelSkins/Grid/Card_Render_Bonnet");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->GetComponent<CardSkinsScript>()->canBuy);
    engine::GameObject* badge = engine::GameObject::Find("MenuCanvas/Tabs/TabUpgrade/SkinsBadge");
    ASSERT_NE(badge, nullptr) << "the badge shows";
    EXPECT_EQ(badge->transform().Find("count")->gameObject().GetComponent<engine::Text>()->text,
              "1");
}

TEST_F(SkinsTest, TheGaugeFollowsItsSkinsCardsWhileEnabled) {
    skins->LootCard(Skins::Render_Zombi, 3);
    engine::GameObject* holder = engine::GameObject::Create("Gauge");
    // Inactive while it is assembled, so the gauge has its skin, text and bar before it is first
    // enabled.
    holder->SetActive(false);
    auto* text = engine::GameObject::Create("count", holder)->AddComponent<engine::Text>();
    auto* bar = holder->AddComponent<engine::Slider>();
    // Ten matches a full set of cards, so the bar's value can be compared with the card count
    // directly.
    bar->SetMaxValue(10);
    auto* gauge = holder->AddComponent<SkinsSliderScript>();
    gauge->currSkin = Skins::Render_Zombi;
    gauge->sliderText = text;
    gauge->mySlider = bar;
    holder->SetActive(true);
    // No cards were given since the gauge was enabled, so enabling alone has to read the current
    // count.
    EXPECT_EQ(text->text, "3/10");
    EXPECT_FLOAT_EQ(bar->value(), 3.0f);
    skins->LootCard(Skins::Render_Zombi, 2);
    EXPECT_EQ(text->text, "5/10");
    gauge->SetEnabled(false);
    // The store goes from 5 to 7 cards while the gauge is disabled, and its text stays at 5.
    skins->LootCard(Skins::Render_Zombi, 2);
    EXPECT_EQ(text->text, "5/10");
    gauge->SetEnabled(true);
    // The event does not stop the gauge from using its own skin: it shows the zombi's 7 cards, not
    // the unicorn's 1.
    skins->LootCard(Skins::Render_Unicorn, 1);
    EXPECT_EQ(text->text, "7/10");
}

}  // namespace
}  // namespace game
