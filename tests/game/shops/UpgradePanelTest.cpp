/*
 * Drives the upgrade panel through its public calls and checks what the player would see and what
 * the wallet holds afterwards. Each test builds the services and the panel, sets cards, gold, gems
 * or level in the wallet, and then opens a power-up's page, which settles whether the level can be
 * bought and how the price is coloured. Upgrade then buys the level, does nothing, or hands the
 * missing gold to the offer, whose UseEmerald leads back to the panel. The wallet is set before
 * the page is opened, because the expectations describe the page as it was opened.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/PanelManagerScript.h"
#include "game/menu/PanelUpgradeScript.h"
#include "game/powerups/LevelTextBonusScript.h"
#include "game/powerups/SliderBonusScript.h"
#include "tests/game/shops/ShopsTestSupport.h"

#include <variant>

namespace game::test {
namespace {

// Cards collected before level 5 of a power-up, and the extra ones its next level needs.
constexpr int kCardsBeforeLevel5 = 2 + 4 + 10 + 20;
// The fifth entry of the wallet's levelUpRef, whose first four add up to the 36 above. A power-up
// at level 5 can therefore go to level 6 from 36 + 35 = 71 cards in total.
constexpr int kNeedAtLevel5 = 35;

// The shipped upgrade strip and its pop-up over the menu's services.
class UpgradePanel : public ShopsWorld {
protected:
    // The services come first because the panel's prefab is instantiated over them. ASSERT_NE
    // returns from the function it stands in, so this has to be a void function. Each call points
    // the fixture's members at newly made objects.
    void Build() {
        BuildServices();
        engine::GameObject* object = engine::Instantiate("PanelUpgrade");
        ASSERT_NE(object, nullptr);
        panel = object->GetComponent<PanelUpgradeScript>();
        ASSERT_NE(panel, nullptr);
        Step();
    }
    // Sets totals, it does not add to them: after GiveCards(200) the wallet reads 200, whatever it
    // held before. At level 5 that leaves 200 - 36 = 164 cards towards the 35 needed.
    void GiveCards(int cards) {
        wallet->MySeagull(cards);
        wallet->MyTNT(cards);
        wallet->MyNitro(cards);
    }
    bool Shown() const { return panel->panelPopUp->activeSelf(); }
    // True only when the button and the icon are both grey.
    bool Greyed() const { return panel->buttonImage->grey && panel->iconImage->grey; }
    bool PriceRed() const { return panel->priceValue->color == panel->redColor; }
    // The result of Find is dereferenced at once, so the name must be that of a child of the
    // pop-up's window.
    engine::GameObject* Picture(const char* name) const {
        return &panel->panelPopUp->transform().Find(std::string("window/") + name)->gameObject();
    }
    // Flattens each event to "name param=value", such as "Upgrade_fly upgrade=seagull", so that a
    // whole run compares as one list. A value that is not a string leaves nothing after the equals
    // sign.
    std::vector<std::string> EventsSent() const {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : analytics.Events()) {
            const auto* value = std::get_if<std::string>(&e.value);
            names.push_back(e.name + " " + e.param + "=" + (value ? *value : ""));
        }
        return names;
    }

    PanelUpgradeScript* panel = nullptr;
};

TEST_F(UpgradePanel, AFreshInstallShowsEachPowerUpAtItsLevelAndGreysTheButton) {
    const struct {
        const char* value;
        const char* picture;
        const char* punchline;
        const char* speedTitle;
        const char* speed;
        const char* durationTitle;
        const char* duration;
        const char* price;
    } cases[] = {
        {"fly", "fly", "FLY LIKE A SEAGULL.", "SPEED", "28", "DURATION", "2.7 sec", "450"},
        {"tnt", "tnt", "BOOOOM", "", "", "AREA", "4.0", "450"},
        {"nitro", "nitro", "JUST ENOUGH TO FINISH", "", "", "DURATION", "1.6 sec", "250"},
        // Anything else reads as the glider, with no picture.
        {"seagull", nullptr, "FLY LIKE A SEAGULL.", "SPEED", "28", "DURATION", "2.7 sec", "450"},
    };
    // Built once for all the cases: each OpenPanel has to replace the texts and the picture left
    // by the case before it.
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        panel->OpenPanel(c.value);
        EXPECT_TRUE(Shown());
        for (const char* picture : {"fly", "tnt", "nitro"}) {
            // The null check comes first, since a std::string may not be compared with a null
            // pointer.
            const bool wanted = c.picture && std::string(picture) == c.picture;
            EXPECT_EQ(Picture(picture)->activeSelf(), wanted) << picture;
        }
        EXPECT_EQ(panel->punchline->text, c.punchline);
        EXPECT_EQ(panel->speedTitle->text, c.speedTitle);
        EXPECT_EQ(panel->speedValue->text, c.speed);
        EXPECT_EQ(panel->durationTitle->text, c.durationTitle);
        EXPECT_EQ(panel->durationValue->text, c.duration);
        EXPECT_EQ(panel->priceValue->text, c.price);
        // One card of each is far from the next level.
        EXPECT_FALSE(panel->canLevel);
        EXPECT_TRUE(Greyed());
        EXPECT_EQ(panel->upgradeSpeedValue->text, "");
        EXPECT_EQ(panel->upgradeDurationValue->text, "");
    }
    // With 5000 gold the price is no obstacle, so the missing cards alone stop the upgrade. They
    // must not bring up the gold offer either.
    wallet->MyGold(5000);
    panel->OpenPanel("fly");
    panel->Upgrade();
    EXPECT_EQ(wallet->MyLevelSeagull(), 5);
    EXPECT_EQ(wallet->MyGold(), 5000);
    EXPECT_FALSE(OfferShown());
}

TEST_F(UpgradePanel, EnoughCardsAndGoldBuyTheNextLevelAndShowIt) {
    const struct {
        const char* value;
        // The pointer's type, without arguments and const, picks the overload that reads the level
        // rather than the one that sets it.
        int (GameSettingsScript::*level)() const;
        int price;
        const char* gain;
        const char* after;
        std::vector<std::string> events;
    } cases[] = {
        {"fly",
         &GameSettingsScript::MyLevelSeagull,
         450,
         "+0.1 sec",
         "2.8 sec",
         {"Upgrade_fly upgrade=seagull"}},
        {"tnt", &GameSettingsScript::MyLevelTNT, 450, "+0.4", "4.4", {"Upgrade_tnt upgrade=tnt"}},
        {"nitro", &GameSettingsScript::MyLevelNitro, 250, "+0.1 sec", "1.7 sec", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case gets a new world and an empty event list, so the events compared below are its
        // own. Build then replaces the pointers to the wallet, the panel and the offer.
        engine::test::EndWorld(runtime);
        analytics.Clear();
        Build();
        const int level = (wallet->*c.level)();
        GiveCards(200);
        wallet->MyGold(1000);
        panel->OpenPanel(c.value);
        EXPECT_TRUE(panel->canLevel);
        EXPECT_FALSE(Greyed());
        EXPECT_FALSE(PriceRed());
        EXPECT_EQ(panel->upgradeDurationValue->text, c.gain);
        panel->Upgrade();
        EXPECT_EQ((wallet->*c.level)(), level + 1);
        EXPECT_EQ(wallet->MyGold(), 1000 - c.price);
        // The gain announced before the purchase is now part of the value, as in 2.7 + 0.1 = 2.8
        // sec for the glider. The page shows it without being opened again.
        EXPECT_EQ(panel->durationValue->text, c.after);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(EventsSent(), c.events);
        // Cards are counted, not spent.
        EXPECT_EQ(wallet->MySeagull(), 200);
    }
}

TEST_F(UpgradePanel, TheGliderGainsSpeedToo) {
    Build();
    GiveCards(200);
    wallet->MyGold(1000);
    panel->OpenPanel("fly");
    EXPECT_EQ(panel->upgradeSpeedValue->text, "+1");
    panel->Upgrade();
    EXPECT_EQ(panel->speedValue->text, "29");
}

TEST_F(UpgradePanel, TooFewCardsOrTheTopLevelGreyTheButtonAndItDoesNothing) {
    const struct {
        // The total ever collected, not the cards beyond the current level. One short is 70, which
        // makes 34 of the 35 needed. The 1000 exceed the 191 that all seven steps take together,
        // so in that case only the level stands in the way.
        int cards;
        int level;
    } cases[] = {
        {kCardsBeforeLevel5 + kNeedAtLevel5 - 1, 5},  // one card short
        {1000, 8},                                    // the top level
    };
    Build();
    // More gold than any price here, so that a refused upgrade can only come from the cards or the
    // level.
    wallet->MyGold(100000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        wallet->MySeagull(c.cards);
        wallet->MyLevelSeagull(c.level);
        panel->OpenPanel("fly");
        EXPECT_FALSE(panel->canLevel);
        EXPECT_TRUE(Greyed());
        panel->Upgrade();
        EXPECT_EQ(wallet->MyLevelSeagull(), c.level);
        EXPECT_EQ(wallet->MyGold(), 100000);
    }
    // The card that was missing makes it available.
    wallet->MyLevelSeagull(5);
    // 71 - 36 gives exactly the 35 needed, so reaching the need is enough and no card beyond it is
    // required.
    wallet->MySeagull(kCardsBeforeLevel5 + kNeedAtLevel5);
    panel->OpenPanel("fly");
    EXPECT_TRUE(panel->canLevel);
    EXPECT_FALSE(Greyed());
}

TEST_F(UpgradePanel, MissingGoldIsOfferedForGemsAndTheBoughtGoldReopensThePanel) {
    Build();
    GiveCards(200);
    wallet->MyGold(300);
    wallet->MyDiamond(10);
    panel->OpenPanel("fly");
    EXPECT_TRUE(PriceRed());
    // The cards suffice but the gold does not, so this call opens the offer and leaves both level
    // and gold as they were.
    panel->Upgrade();
    // Only the 150 gold missing from the 450 asked.
    EXPECT_EQ(panel->goldNeed, 150);
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(offer->newGold, 150);
    EXPECT_EQ(offer->savEmerald, 3);
    EXPECT_EQ(wallet->MyLevelSeagull(), 5);
    EXPECT_EQ(wallet->MyGold(), 300);

    // Trades 3 of the 10 gems for the 150 gold, which brings the wallet to 300 + 150 = 450,
    // exactly the price. The second Upgrade therefore leaves 0.
    offer->UseEmerald();
    EXPECT_EQ(wallet->MyGold(), 450);
    EXPECT_EQ(wallet->MyDiamond(), 7);
    // Shown again, now affordable; the purchase itself is the player's.
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(PriceRed());
    EXPECT_EQ(wallet->MyLevelSeagull(), 5);
    panel->Upgrade();
    EXPECT_EQ(wallet->MyLevelSeagull(), 6);
    EXPECT_EQ(wallet->MyGold(), 0);
}

TEST_F(UpgradePanel, TooFewGemsForTheMissingGoldCloseTheOfferAndThePanel) {
    Build();
    GiveCards(200);
    // With no gold at all the offer covers the whole price of 250, which the single gem cannot pay
    // for.
    wallet->MyGold(0);
    wallet->MyDiamond(1);
    panel->OpenPanel("nitro");
    panel->Upgrade();
    EXPECT_EQ(offer->newGold, 250);
    offer->UseEmerald();
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(Shown());
    // Comparing the whole list also proves that the menu was sent to the gem shop once and got no
    // other call.
    EXPECT_EQ(menu->calls, std::vector<std::string>{"GoShopGems"});
    EXPECT_EQ(wallet->MyDiamond(), 1);
}

TEST_F(UpgradePanel, TheStripsCardsShowEachPowerUpsLevelAndCardsAndOpenItsPage) {
    Build();
    wallet->MyTNT(kCardsBeforeLevel5 + 5);
    wallet->MyLevelNitro(8);
    const struct {
        const char* card;
        const char* level;
        const char* count;
    } cases[] = {{"fly", "LEVEL 5", "-35/35"},
                 {"tnt", "LEVEL 5", "5/35"},
                 {"nitro", "LEVEL 8", "MAX. LEVEL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        engine::Transform* card = panel->transform().Find(std::string("strip/") + c.card);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Find("level")->gameObject().GetComponent<engine::Text>()->text, c.level);
        auto* gauge = card->Find("progress")->gameObject().GetComponent<SliderBonusScript>();
        EXPECT_EQ(gauge->sliderText->text, c.count);
        // Clicks the card's own button instead of calling OpenPanel, so the prefab's wiring is
        // tested along with the page.
        card->gameObject().GetComponent<engine::Button>()->Click();
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(Picture(c.card)->activeSelf());
    }
}

TEST_F(UpgradePanel, TheChineseEditionSendsNoEventForGoldOrUpgrades) {
    Build();
    // Set after Build, because Build chooses English.
    LanguageScript::chinese = true;
    GiveCards(200);
    wallet->MyGold(300);
    wallet->MyDiamond(10);
    panel->OpenPanel("tnt");
    panel->Upgrade();
    offer->UseEmerald();
    panel->Upgrade();
    // Shows that the gold and the level were really bought, so the empty event list does not come
    // from a purchase that never happened.
    EXPECT_EQ(wallet->MyLevelTNT(), 6);
    EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(UpgradePanel, TheBackKeyClosesThePopUp) {
    // Only this test has a panel manager. It is created before Build so that it already exists
    // when the panel is made and opened.
    engine::GameObject::Create("PanelManager")->AddComponent<PanelManagerScript>();
    Build();
    panel->OpenPanel("tnt");
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace game::test
