/*
 * Tests the pop-up that offers missing gold for gems. A test opens it with an amount of gold and a
 * sender, accepts or closes it, and then checks the wallet, the analytics and the calls received
 * by the sender and the menu. CallsProbe stands in for the panel that asked, recording the method
 * names it is sent.
 */
#include "engine/ui/Text.h"
#include "game/menu/PanelManagerScript.h"
#include "tests/game/shops/ShopsTestSupport.h"

namespace game::test {
namespace {

class NeedEmerald : public ShopsWorld {
protected:
    void Build(int gold, int gems) {
        BuildServices();
        wallet->MyGold(gold);
        wallet->MyDiamond(gems);
        sender = engine::GameObject::Create("Sender")->AddComponent<CallsProbe>();
        Step();
    }
    engine::Text* Shown() const { return offer->valueEmerald.get(); }

    CallsProbe* sender = nullptr;
};

TEST_F(NeedEmerald, AsksOneGemPer50GoldRoundedDownAndNeverFewerThanTwo) {
    // The price is gold / 50 in whole numbers, with a floor of 2: 149 gives 2, 451 gives 9, and 40
    // gives 0, raised to 2. The gold on offer is not rounded, so 40 stays 40.
    const struct {
        int gold;
        int gems;
    } cases[] = {{100, 2}, {149, 2}, {150, 3}, {5000, 100}, {40, 2}, {99, 2}, {0, 2}, {451, 9}};
    Build(0, 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        offer->ActivatePopEmerald(c.gold, &sender->gameObject());
        EXPECT_TRUE(OfferShown());
        EXPECT_EQ(offer->savEmerald, c.gems);
        EXPECT_EQ(offer->newGold, c.gold);
        EXPECT_EQ(Shown()->text, std::to_string(c.gems));
    }
}

TEST_F(NeedEmerald, AcceptingSellsTheGoldAndAsksTheSenderToShowItAgain) {
    Build(300, 10);
    offer->ActivatePopEmerald(150, &sender->gameObject());
    EXPECT_EQ(Shown()->color, glm::vec4(1.0f));
    // 150 gold costs 3 gems, so 10 falls to 7 and 300 gold rises to 450.
    offer->UseEmerald();
    EXPECT_EQ(wallet->MyDiamond(), 7);
    EXPECT_EQ(wallet->MyGold(), 450);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(sender->calls, std::vector<std::string>{"GetBackInfo"});
    EXPECT_TRUE(menu->calls.empty());
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0],
              (engine::AnalyticsEvent{"emerald_need", "from", std::string("panelNeed")}));
}

TEST_F(NeedEmerald, TooFewGemsCloseBothAndOpenTheGemPacks) {
    Build(300, 2);
    // The price is 3 gems and the wallet has 2, so it is shown in red, yet accepting still has an
    // effect: it leads to the gem packs.
    offer->ActivatePopEmerald(150, &sender->gameObject());
    EXPECT_EQ(Shown()->color, offer->colorRed);
    offer->UseEmerald();
    EXPECT_EQ(wallet->MyDiamond(), 2);
    EXPECT_EQ(wallet->MyGold(), 300);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(sender->calls, std::vector<std::string>{"ClosePanel"});
    EXPECT_EQ(menu->calls, std::vector<std::string>{"GoShopGems"});
    EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(NeedEmerald, ASenderGoneWithItsScreenGetsNoAnswer) {
    Build(0, 10);
    offer->ActivatePopEmerald(500, &sender->gameObject());
    // The offer's reference turns false once the sender is gone, and the sale must still go
    // through: 500 gold for all 10 gems. The test's own pointer must not be used after this.
    runtime.Destroy(sender->gameObject());
    Step();
    EXPECT_FALSE(offer->saveSender);
    offer->UseEmerald();
    EXPECT_EQ(wallet->MyGold(), 500);
    EXPECT_EQ(wallet->MyDiamond(), 0);
    EXPECT_FALSE(OfferShown());
}

TEST_F(NeedEmerald, AShownPriceThatIsNotANumberIsIgnoredWithALogLine) {
    Build(0, 10);
    const struct {
        const char* shown;
        int gemsLeft;
        bool logged;
    } cases[] = {{"4", 6, false}, {"", 8, true}, {"2 gems", 8, true}, {"1.5", 8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        wallet->MyDiamond(10);
        logLines.clear();
        offer->ActivatePopEmerald(100, &sender->gameObject());
        // UseEmerald charges the number in the label: "4" takes 4 gems although the offer asked
        // for 2. Text that does not read as a whole number falls back to those 2, leaving 8, and
        // logs a line.
        Shown()->text = c.shown;
        offer->UseEmerald();
        EXPECT_EQ(wallet->MyDiamond(), c.gemsLeft);
        EXPECT_EQ(Logged("are not a number"), c.logged);
    }
}

TEST_F(NeedEmerald, TheBackKeyClosesTheOffer) {
    engine::GameObject::Create("PanelManager")->AddComponent<PanelManagerScript>();
    Build(0, 10);
    offer->ActivatePopEmerald(100, &sender->gameObject());
    // Closing by key is not a refusal for lack of gems: the sender gets no ClosePanel call and no
    // gems are spent.
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(sender->calls.empty());
    EXPECT_EQ(wallet->MyDiamond(), 10);
}

}  // namespace
}  // namespace game::test
