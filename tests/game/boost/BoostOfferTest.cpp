/*
 * Drives the boost offer panel and checks what a purchase or a rewarded video changes in the
 * wallet, the boost bar, the gems pop-up and the analytics log. Build makes a level where one
 * boost has run out and the wallet holds a chosen number of gems; a test then opens a page, calls
 * a buy or reward method and reads the results back. Rebuild ends the current world first, so one
 * test can go through several levels. The video fixture puts a scripted ad service behind the ads
 * manager, so the test itself decides when a video has been watched.
 */
#include "tests/game/boost/BoostTestSupport.h"

#include "engine/platform/Ads.h"
#include "game/menu/PanelGemsScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/services/AdsManagerScript.h"
#include "tests/support/ScriptedAdService.h"

#include <variant>

namespace game::test {
namespace {

using Kind = BoostScript::Kind;

// The shipped boost bar with its offer and gems pop-up, a wallet holding the gems a test asks.
class BoostOffer : public BoostWorld {
protected:
    // The two other stocks keep the default of three. The gems are set after BuildLevel because
    // that call creates the wallet, and by then the level's first frame has already run, so a
    // panel sees this amount when it is next shown.
    void Build(int gems, Kind empty = BoostScript::kShield) {
        Options options;
        options.stocks[empty] = 0;
        BuildLevel(options);
        wallet->MyDiamond(gems);
        gemsPopUp = engine::GameObject::Find("Panel_gems")->GetComponent<PanelGemsScript>();
        ASSERT_NE(gemsPopUp, nullptr);
        ASSERT_NE(panel->mainGO, nullptr);
        ASSERT_EQ(panel->priceText.size(), 3u);
    }
    // The old world must end before Build looks objects up by name, or a panel of the previous
    // level could be found. Clearing the log makes Sizes report just the new level's events.
    void Rebuild(int gems, Kind empty = BoostScript::kShield) {
        EndWorld(runtime);
        analytics.Clear();
        Build(gems, empty);
    }
    bool OfferShown() const { return panel->mainGO->activeSelf(); }
    bool GemsShown() const { return gemsPopUp->mainGO->activeSelf(); }
    bool Red(size_t price) const { return panel->priceText[price]->color == panel->colorRed; }
    // Lists the values of the events with this name in sending order. An event whose value is not
    // a string still adds an empty entry, so a wrong type or an extra event fails the comparison
    // instead of throwing or being passed over.
    std::vector<std::string> Sizes(const std::string& name) const {
        std::vector<std::string> sizes;
        for (const engine::AnalyticsEvent& e : analytics.Events()) {
            if (e.name == name) {
                const auto* size = std::get_if<std::string>(&e.value);
                sizes.push_back(size ? *size : "");
            }
        }
        return sizes;
    }

    // Belongs to the current world: Rebuild leaves the old one dangling until Build finds the new
    // one.
    PanelGemsScript* gemsPopUp = nullptr;
};

TEST_F(BoostOffer, EachPageNamesItsBoostAndShowsItsIcon) {
    const struct {
        Kind kind;
        const char* title;
        const char* description;
        const char* sprite;
    } pages[] = {{BoostScript::kShield, "SHIELD", "PROTECTS YOU ONCE.", "shield"},
                 {BoostScript::kSleep, "SLEEP", "DISABLES SOME ENEMIES.", "sleep"},
                 {BoostScript::kSpeed, "SPEED", "INCREASE YOUR SPEED.", "speed"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.sprite);
        // Ten gems cover the small price of 7 but not 18 or 32, which must not change the texts of
        // the prices.
        Rebuild(10, page.kind);
        // The empty button of the bar opens it on its own page.
        ASSERT_TRUE(PartsOf(page.kind).button->Click());
        EXPECT_TRUE(OfferShown());
        EXPECT_EQ(panel->currValue, static_cast<int>(page.kind));
        EXPECT_EQ(panel->title->text, page.title);
        EXPECT_EQ(panel->description->text, page.description);
        // Without this check an empty icon list would let the loop below pass without comparing a
        // sprite.
        ASSERT_FALSE(panel->icon.empty());
        for (const auto& image : panel->icon) {
            EXPECT_EQ(image->sprite, page.sprite);
        }
        EXPECT_EQ(panel->priceText[0]->text, "7");
        EXPECT_EQ(panel->priceText[1]->text, "18");
        EXPECT_EQ(panel->priceText[2]->text, "32");
    }
}

TEST_F(BoostOffer, APriceTheGemsDoNotCoverIsRed) {
    // The amounts sit on both sides of each price. With 17 gems the 7 is covered and 18 is not; at
    // 18 the medium price stops being red, so an exact match counts as enough.
    const struct {
        int gems;
        bool small, medium, big;
    } cases[] = {{6, true, true, true},    {7, false, true, true},   {17, false, true, true},
                 {18, false, false, true}, {31, false, false, true}, {32, false, false, false}};
    // One world serves all the cases because nothing is bought. The panel stays open between them,
    // so Show has to recolour prices that an earlier case left red.
    Build(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gems);
        wallet->MyDiamond(c.gems);
        panel->Show(BoostScript::kShield);
        EXPECT_EQ(Red(0), c.small);
        EXPECT_EQ(Red(1), c.medium);
        EXPECT_EQ(Red(2), c.big);
    }
}

// The price of 7 takes the wallet from 7 to 0, and the small pack takes the empty shield stock
// from 0 to 3.
TEST_F(BoostOffer, SevenGemsBuyTheSmallPackAndSixOpenTheGemsPopUp) {
    Build(7);
    panel->Show(BoostScript::kShield);
    panel->BuySmall();
    EXPECT_EQ(wallet->MyDiamond(), 0);
    EXPECT_EQ(wallet->MyShield(), 3);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(GemsShown());
    // The bar counts the new stock and takes its empty badge away.
    EXPECT_EQ(PartsOf(BoostScript::kShield).count->text, "3");
    EXPECT_FALSE(PartsOf(BoostScript::kShield).plus->activeSelf());
    EXPECT_EQ(Sizes("emerald_shield"), std::vector<std::string>{"small"});

    Rebuild(6);
    panel->Show(BoostScript::kShield);
    EXPECT_TRUE(Red(0));
    panel->BuySmall();
    EXPECT_EQ(wallet->MyDiamond(), 6);
    EXPECT_EQ(wallet->MyShield(), 0);
    // A refused purchase closes the offer as well, but hands over to the gems pop-up and leaves
    // gems, stock and log untouched.
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(GemsShown());
    EXPECT_TRUE(Sizes("emerald_shield").empty());
}

TEST_F(BoostOffer, EachPackAddsItsBoostsToThePagesStock) {
    const struct {
        Kind kind;
        // A plain function rather than a member pointer: GCC's undefined-behaviour checks
        // misread a call through one made on a fixture's member.
        void (*buy)(PanelBoostScript&);
        // Each case starts with 40 gems, so the medium pack leaves 22 and the big one 8.
        int gemsLeft;
        int stock;
        const char* event;
        const char* size;
    } cases[] = {
        {BoostScript::kSleep, [](PanelBoostScript& p) { p.BuyMedium(); }, 40 - 18, 9,
         "emerald_sleep", "medium"},
        {BoostScript::kSpeed, [](PanelBoostScript& p) { p.BuyBiggie(); }, 40 - 32, 18,
         "emerald_speed", "big"},
        {BoostScript::kShield, [](PanelBoostScript& p) { p.BuyBiggie(); }, 40 - 32, 18,
         "emerald_shield", "big"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // The page's own stock starts at zero, so the expected stock equals the size of the pack.
        Rebuild(40, c.kind);
        panel->Show(c.kind);
        c.buy(*panel);
        EXPECT_EQ(wallet->MyDiamond(), c.gemsLeft);
        EXPECT_EQ(Stock(c.kind), c.stock);
        // The other stocks are the level's own three.
        for (Kind other : {BoostScript::kShield, BoostScript::kSleep, BoostScript::kSpeed}) {
            if (other != c.kind) {
                EXPECT_EQ(Stock(other), 3);
            }
        }
        EXPECT_EQ(Sizes(c.event), std::vector<std::string>{c.size});
    }
}

// Calls the reward step directly, with no video behind it, to check the gift apart from the ad
// flow.
TEST_F(BoostOffer, AWatchedVideoGivesOneBoostOfThePage) {
    Build(0, BoostScript::kSleep);
    panel->Show(BoostScript::kSleep);
    // Drops whatever building the level and opening the page logged, since the names are compared
    // below as a complete, ordered list.
    analytics.Clear();
    panel->RewardBoost();
    EXPECT_EQ(wallet->MySleep(), 1);
    EXPECT_EQ(PartsOf(BoostScript::kSleep).count->text, "1");
    EXPECT_FALSE(OfferShown());
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& e : analytics.Events()) {
        names.push_back(e.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"rewarded_sleep", "rewarded_video"}));
}

TEST_F(BoostOffer, WithoutAReadyVideoTheSignWaitsAndTheBackKeyClosesTheOffer) {
    // Created ahead of the level so that the manager already exists when the panels start.
    engine::GameObject::Create("PanelManager")->AddComponent<PanelManagerScript>();
    Build(0);
    panel->Show(BoostScript::kShield);
    EXPECT_TRUE(panel->loadGO->activeSelf());
    EXPECT_FALSE(panel->unlockGO->activeSelf());
    // After 60 frames with no video the check is still scheduled, so the offer goes on looking for
    // one while it is open.
    Run(1.2);
    EXPECT_TRUE(panel->IsInvoking("CheckVideo"));

    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_FALSE(OfferShown());
    // Closing has to cancel the check too, or it would go on running for a hidden panel.
    EXPECT_FALSE(panel->IsInvoking("CheckVideo"));

    // The gems pop-up closes on it too.
    gemsPopUp->Show();
    EXPECT_TRUE(GemsShown());
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_FALSE(GemsShown());
}

// The boot scene's ads manager on a scripted service that has a rewarded video ready.
class BoostOfferVideo : public BoostOffer {
protected:
    // The service is installed before BuildWithAds creates the manager, which therefore starts on
    // the scripted one.
    BoostOfferVideo() {
        engine::Ads::SetService(&ads);
        ads.rewardedLoads = engine::ScriptedAdService::Answer::Fill;
    }
    // The order matters: the world ends while the service is still installed, then the global
    // pointer is cleared before the ads member it points to is destroyed.
    ~BoostOfferVideo() override {
        engine::test::EndWorld(runtime);
        engine::Ads::SetService(nullptr);
    }
    void BuildWithAds(Kind empty) {
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManagerScript>();
        Build(0, empty);
        Run(0.1);  // the service started and the video loaded
    }
    // The unit of the first rewarded load, which Reward needs to name the video; empty when
    // nothing was loaded.
    std::string Rewarded() const {
        const auto loads = ads.CallsOf("load", engine::AdFormat::Rewarded);
        return loads.empty() ? std::string() : loads.front().unit;
    }

    engine::ScriptedAdService ads;
};

TEST_F(BoostOfferVideo, AReadyVideoShowsItsButtonAndAWatchedOneGivesOneBoost) {
    BuildWithAds(BoostScript::kSpeed);
    panel->Show(BoostScript::kSpeed);
    EXPECT_TRUE(panel->unlockGO->activeSelf());
    EXPECT_FALSE(panel->loadGO->activeSelf());

    panel->LaunchVideo();
    // Launching swaps the button for the waiting sign, so the same video cannot be started again
    // from it.
    EXPECT_TRUE(panel->loadGO->activeSelf());
    EXPECT_FALSE(panel->unlockGO->activeSelf());
    ASSERT_EQ(ads.CallsOf("show", engine::AdFormat::Rewarded).size(), 1u);
    // Nothing is given before the video has been watched to its end.
    EXPECT_EQ(wallet->MySpeed(), 0);
    ads.Reward(Rewarded());
    EXPECT_EQ(wallet->MySpeed(), 1);
    EXPECT_EQ(PartsOf(BoostScript::kSpeed).count->text, "1");
    EXPECT_FALSE(OfferShown());
    // The wallet held no gems from the start, so the boost was paid for by the video alone.
    EXPECT_EQ(wallet->MyDiamond(), 0);
}

}  // namespace
}  // namespace game::test
