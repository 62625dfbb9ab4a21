/*
 * Tests the gem shop: gold bought with gems, and a one-day promotion with a badge on its tab.
 * Visit rebuilds the menu on the same preferences, and Later moves the device and trusted clocks
 * together, so a test can step through several days. The promotion is judged by its flag, its
 * visible object and the layout it shifts. The last test checks the midnight calculation by
 * itself.
 */
#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/ManualTrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/PanelShopScript.h"
#include "game/progress/NextMidnight.h"
#include "tests/game/shops/ShopsTestSupport.h"

#include <chrono>

namespace game::test {
namespace {

using namespace std::chrono_literals;
using engine::PlayerPrefs;

// 2026-03-10 10:00:00 UTC, a Tuesday; the device is in UTC so its midnights are the calendar's.
const engine::Instant kFirstRun = engine::Instant{} + std::chrono::seconds(1773136800);

// The shipped gem shop in a scroll content of its own, with the tab's badge, on clocks the
// test moves. Each Visit is one start of the menu on the same saved state.
class GemShop : public ShopsWorld {
protected:
    GemShop() : device_(kFirstRun), trusted_(kFirstRun) {
        engine::Clocks::SetDevice(&device_);
        engine::Clocks::SetTrusted(&trusted_);
    }

    void Visit() {
        engine::test::EndWorld(runtime);
        // This static outlives the world, so it is cleared here; a true value afterwards was set
        // by the shop just started.
        PanelShopScript::promoOn = false;
        BuildServices();
        engine::GameObject* content = engine::GameObject::Create("ShopContent");
        contentRect = content->AddComponent<engine::RectTransform>();
        // A known starting height lets the promotion checks measure exactly how much the content
        // grew.
        contentRect->sizeDelta = {0.0f, 1900.0f};
        badge = engine::GameObject::Create("PromoBadge");
        badge->SetActive(false);
        // Placed as the menu places it: its outside partners set before it wakes.
        engine::GameObject* holder = engine::GameObject::Create("holder", content);
        holder->SetActive(false);
        engine::GameObject* object = engine::Instantiate("GemShop", holder);
        ASSERT_NE(object, nullptr);
        shop = object->GetComponent<PanelShopScript>();
        shop->contentShop = contentRect;
        shop->promoOnglet = badge;
        // The shop wakes here, so its content and badge must already be assigned.
        holder->SetActive(true);
        Step();
    }
    void Later(std::chrono::system_clock::duration by) {
        device_.Advance(by);
        trusted_.Advance(by);
    }
    // The promotion takes 461 units at the top: the other offers move down by that much and the
    // scroll content grows from 1900 to 2361. Flag, object and layout have to agree.
    bool PromoShown() const {
        return PanelShopScript::promoOn && shop->promoGO->activeSelf() &&
               shop->allGO->anchoredPosition == glm::vec2(0.0f, -461.0f) &&
               contentRect->sizeDelta.y == 1900.0f + 461.0f;
    }
    bool PromoHidden() const {
        return !PanelShopScript::promoOn && !shop->promoGO->activeSelf() &&
               shop->allGO->anchoredPosition == glm::vec2(0.0f) &&
               contentRect->sizeDelta.y == 1900.0f;
    }

    engine::ManualDeviceClock device_;
    engine::ManualTrustedClock trusted_;
    PanelShopScript* shop = nullptr;
    engine::RectTransform* contentRect = nullptr;
    engine::GameObject* badge = nullptr;
};

TEST_F(GemShop, GoldIsSoldForGemsAndTooFewGemsOpenTheGemPacks) {
    // Each offer is tried with exactly its price and with one gem less: 500 gold costs 10 gems,
    // 5000 costs 80 and 50000 costs 700. A refusal changes neither balance and makes one menu
    // call. An amount that is not on offer does nothing at all, even with plenty of gems.
    const struct {
        int value;
        int gems;
        int gold;
        int gemsLeft;
        bool gemPacks;
        int events;
    } cases[] = {
        {500, 10, 200 + 500, 0, false, 0},      {500, 9, 200, 9, true, 0},
        {5000, 80, 200 + 5000, 0, false, 0},    {5000, 79, 200, 79, true, 0},
        {50000, 700, 200 + 50000, 0, false, 1}, {50000, 699, 200, 699, true, 0},
        {1000, 5000, 200, 5000, false, 0},  // not an offer
    };
    Visit();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.gems);
        wallet->MyGold(200);
        wallet->MyDiamond(c.gems);
        menu->calls.clear();
        analytics.Clear();
        shop->buyGold(c.value);
        EXPECT_EQ(wallet->MyGold(), c.gold);
        EXPECT_EQ(wallet->MyDiamond(), c.gemsLeft);
        EXPECT_EQ(menu->calls.size(), c.gemPacks ? 1u : 0u);
        // ASSERT stops the test on a wrong count, before the first event is read below.
        ASSERT_EQ(analytics.Events().size(), static_cast<size_t>(c.events));
        if (c.events) {
            EXPECT_EQ(analytics.Events()[0],
                      (engine::AnalyticsEvent{"emerald_gold_medium", "from", std::string("gold")}));
        }
    }
}

TEST_F(GemShop, ThePacksButtonsSellTheirOwnOffer) {
    Visit();
    // Clicking the real button checks the wiring in the shop object as well as the sale: 90 gems
    // less the price of 80 leaves 10.
    wallet->MyDiamond(90);
    const int gold = wallet->MyGold();
    engine::Transform* medium = shop->transform().Find("Sections/GoldPacks/medium/buy");
    ASSERT_NE(medium, nullptr);
    EXPECT_TRUE(medium->gameObject().GetComponent<engine::Button>()->Click());
    EXPECT_EQ(wallet->MyGold(), gold + 5000);
    EXPECT_EQ(wallet->MyDiamond(), 10);
}

TEST_F(GemShop, ThePromotionWaitsForAMidnightRunsOneDayAndNeverReturns) {
    Visit();
    EXPECT_TRUE(PromoHidden());
    Later(13h);  // 23:00, still the first day
    Visit();
    EXPECT_TRUE(PromoHidden());

    Later(2h);  // 01:00 on the second day
    Visit();
    EXPECT_TRUE(PromoShown());
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("promoShowed"), 1);
    Later(20h);  // 21:00, still the second day
    Visit();
    EXPECT_TRUE(PromoShown());

    // This is 01:00 on the third day, four hours after the last visit. The promotion ends at the
    // midnight in between, not 24 h after it was first shown.
    Later(4h);  // past the second midnight
    Visit();
    EXPECT_TRUE(PromoHidden());
    Later(24h * 10);
    Visit();
    EXPECT_TRUE(PromoHidden());
}

TEST_F(GemShop, TheWaitingPeriodIsStoredWhenTheAppIsLeftNotWhenTheShopStarts) {
    Visit();
    EXPECT_FALSE(PlayerPrefs::HasKey("promoStart"));
    shop->OnApplicationQuit();
    EXPECT_TRUE(PlayerPrefs::HasKey("promoStart"));
    // Removing the key makes the next store visible. A pause call with false, the return to the
    // app, must not write it; one with true must.
    PlayerPrefs::DeleteKey("promoStart");
    shop->OnApplicationPause(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("promoStart"));
    shop->OnApplicationPause(true);
    EXPECT_TRUE(PlayerPrefs::HasKey("promoStart"));
}

TEST_F(GemShop, OpeningTheShopDuringThePromotionHidesTheBadgeForGood) {
    Visit();
    Later(15h);
    Visit();
    ASSERT_TRUE(PromoShown());
    // Hiding the badge is saved, so the next visit on the same day shows the promotion without
    // switching its new badge on.
    shop->HideOnglet();
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("hideOngletPromo"), 1);
    Later(1h);
    Visit();
    EXPECT_TRUE(PromoShown());
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(GemShop, TheNextMidnightIsWhatIsLeftOfTheDevicesDay) {
    // Only the time of day matters: 12:30:15 leaves 11 h 29 min 45 s. Midnight itself counts as
    // the start of a day, so it gives a full 24 h and not zero.
    const struct {
        engine::LocalDateTime device;
        std::chrono::seconds left;
    } cases[] = {
        {{2026, 3, 10, 0, 0, 0}, 24h},
        {{2026, 3, 10, 10, 0, 0}, 14h},
        {{2026, 3, 10, 23, 59, 59}, 1s},
        {{2026, 3, 10, 12, 30, 15}, 11h + 29min + 45s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device.hour);
        // The trusted "now" is moved by what is left, whatever date the device shows.
        EXPECT_EQ(NextMidnight::After(kFirstRun, c.device) - kFirstRun, c.left);
    }
}

}  // namespace
}  // namespace game::test
