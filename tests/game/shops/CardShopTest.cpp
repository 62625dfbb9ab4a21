/*
 * Tests the daily card shop and its purchase pop-up: which cards are drawn, what they cost, what a
 * purchase changes and when the offer renews. Saved preferences carry the state from one Visit to
 * the next, while scene objects and statics are rebuilt each time. The tests move a device clock
 * and a trusted clock, together through Later or the device clock alone, to tell a real new day
 * from a changed phone setting. Purchases go through the pop-up, which takes gold from the wallet,
 * adds to the skin store and lowers the stock of the slot.
 */
#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/ManualTrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/CardPrices.h"
#include "game/menu/OneCardScript.h"
#include "game/menu/PanelCardShopScript.h"
#include "game/menu/ShopCardsScript.h"
#include "game/progress/NextMidnight.h"
#include "game/progress/SkinsSettingsScript.h"
#include "game/progress/Timestamp.h"
#include "tests/game/shops/ShopsTestSupport.h"

#include <chrono>
#include <set>
#include <string>

namespace game::test {
namespace {

using namespace std::chrono_literals;
using engine::PlayerPrefs;
using Card = OneCardScript::card;
using Skins = SkinsSettingsScript::Skins;

// 2026-03-10 10:00:00 UTC; the device is in UTC, so the next midnight is 14 h away.
const engine::Instant kFirstRun = engine::Instant{} + std::chrono::seconds(1773136800);

// The shipped card shop and its pop-up with the skin store, the wallet and the missing-gold
// offer, on clocks the test moves. Each Visit is one opening of the menu on the same save.
class CardShop : public ShopsWorld {
protected:
    CardShop() : device_(kFirstRun), trusted_(kFirstRun) {
        engine::Clocks::SetDevice(&device_);
        engine::Clocks::SetTrusted(&trusted_);
    }

    // Ends the old world before the statics are reset, then builds the services, the skin store
    // and the pop-up ahead of the shop. Preferences and both clocks are left alone, so a second
    // call acts as a return to the same save. Pointers taken from an earlier visit are no longer
    // valid after it.
    void Visit() {
        engine::test::EndWorld(runtime);
        ResetClassWideState();
        SkinsSettingsScript::exist = false;
        SkinsSettingsScript::OnValueChange.Clear();
        BuildServices();
        skins = engine::GameObject::Create("SkinsSettings")->AddComponent<SkinsSettingsScript>();
        shopBadge = engine::GameObject::Create("CardsBadge");
        shopBadge->SetActive(false);
        challengeBadge = engine::GameObject::Create("ChallengeBadge");
        challengeBadge->SetActive(false);
        popUp = engine::Instantiate("CardShopPopUp")->GetComponent<PanelCardShopScript>();
        // Placed as the menu places it: its outside partners set before it wakes.
        engine::GameObject* holder = engine::GameObject::Create("holder");
        holder->SetActive(false);
        shop = engine::Instantiate("CardShop", holder)->GetComponent<ShopCardsScript>();
        shop->notifShop = shopBadge;
        shop->notifChallenge = challengeBadge;
        // Activating the holder is what wakes the shop, so both badges must be assigned above this
        // line.
        holder->SetActive(true);
        Step();
    }
    void Later(std::chrono::system_clock::duration by) {
        device_.Advance(by);
        trusted_.Advance(by);
    }
    // The pop-up opened on a card of slot b, with `held` cards of it in the store.
    void OpenSkin(Card card, int held, int left = 10) {
        // Stock and held count are written before ShowPanel, so the panel opens on these numbers.
        PlayerPrefs::SetInt("cards_b", left);
        const auto skin = SkinsSettingsScript::FromName(OneCardScript::Name(card));
        PlayerPrefs::SetInt("skins_value_" + std::string(OneCardScript::Name(card)), held);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(skin);
        popUp->ShowPanel(card, OneCardScript::id::b);
    }
    std::string Price(const engine::Ref<engine::Text>& label) const { return label->text; }

    engine::ManualDeviceClock device_;
    engine::ManualTrustedClock trusted_;
    SkinsSettingsScript* skins = nullptr;
    ShopCardsScript* shop = nullptr;
    PanelCardShopScript* popUp = nullptr;
    engine::GameObject* shopBadge = nullptr;
    engine::GameObject* challengeBadge = nullptr;
};

TEST_F(CardShop, TheFirstVisitDrawsTwoSkinsAndABoostWithFullStocksAndBothBadges) {
    // The draw of a new day sets this flag to 1, so starting from 0 makes the draw visible.
    PlayerPrefs::SetInt("newDayChallenge", 0);
    Visit();
    const auto first = OneCardScript::FromName(PlayerPrefs::GetString("firstCard"));
    const auto second = OneCardScript::FromName(PlayerPrefs::GetString("secondCard"));
    const auto third = OneCardScript::FromName(PlayerPrefs::GetString("thirdCard"));
    // FromName gives an empty result for a name that is no card, so this must hold before the
    // three are dereferenced.
    ASSERT_TRUE(first && second && third);
    EXPECT_FALSE(OneCardScript::IsBoost(*first));
    EXPECT_FALSE(OneCardScript::IsBoost(*second));
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(OneCardScript::IsBoost(*third));
    EXPECT_EQ(PlayerPrefs::GetInt("cards_a"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("cards_b"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("cards_c"), 30);
    EXPECT_TRUE(shopBadge->activeSelf());
    EXPECT_TRUE(challengeBadge->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("notifShop"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("notifChallenge"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("newDayChallenge"), 1);
    // The stored time is the moment the offer ends, not the moment it was drawn: 10:00 plus 14 h
    // is midnight.
    EXPECT_EQ(Timestamp::ReadTimestamp(ShopCardsScript::kCardTime, {}), kFirstRun + 14h);
    EXPECT_EQ(shop->timeShop->text, "14h 0min");
    EXPECT_EQ(shop->cardsScript[2]->currCard, *third);
    EXPECT_EQ(shop->cardsScript[2]->price->text, "100");

    // The shop tab puts the badge away.
    shop->StopNotif();
    EXPECT_FALSE(shopBadge->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("notifShop"), 0);
}

TEST_F(CardShop, SkinSlotsNeverOfferTheBaseSkinAndNeverTheSameSkinTwice) {
    Visit();
    std::set<Card> drawn;
    // Each round draws two different skins, so 100 rounds give 200 picks to cover 19 cards.
    for (int i = 0; i < 100; ++i) {
        shop->NewCard();
        ASSERT_NE(shop->firstCard, shop->secondCard);
        drawn.insert(shop->firstCard);
        drawn.insert(shop->secondCard);
    }
    EXPECT_FALSE(drawn.count(Card::Render_Base_Skin));
    // Every other skin card, 4 to 22, turns up.
    EXPECT_EQ(drawn.size(), 19u);
    // The set is sorted by enum value, so its two ends show the lowest and the highest card drawn.
    EXPECT_EQ(*drawn.begin(), Card::Render_Beer_Helmet);
    EXPECT_EQ(*drawn.rbegin(), Card::Render_Zombi);
}

TEST_F(CardShop, TheBoostSlotFollowsTheDraw) {
    // Both ends of each range are tried: 0 to 29 is shield, 30 to 59 sleep and 60 to 99 speed, so
    // speed has 40 of the 100 values and the others 30 each.
    const std::pair<int, Card> cases[] = {{0, Card::shield}, {29, Card::shield}, {30, Card::sleep},
                                          {59, Card::sleep}, {60, Card::speed},  {99, Card::speed}};
    for (const auto& [r, card] : cases) {
        EXPECT_EQ(ShopCardsScript::BoostOfDraw(r), card) << r;
    }
}

TEST_F(CardShop, PricesClimbTheLadder) {
    struct Case {
        const char* what;
        int base;
        int stock;
        int left;
        int next;
        int all;
    };
    // The next item costs base * (stock - left + 1), and buying all adds up the steps that remain.
    // With base 100 and 10 in stock, the full slot costs 100 * (1 + 2 + ... + 10) = 5500; after
    // one sale the next costs 200 and the rest 5400. With nothing left the next price still reads
    // one step past the end, 100 * 31 = 3100, while the total is 0.
    const Case cases[] = {
        {"a full rare skin slot", CardPrices::SkinBase(1), 10, 10, 100, 5500},
        {"one rare skin item sold", CardPrices::SkinBase(1), 10, 9, 200, 5400},
        {"a full boost slot", CardPrices::kBoostBase, 30, 30, 100, 46500},
        {"the last item of an epic skin", CardPrices::SkinBase(2), 10, 1, 2000, 2000},
        {"a normal skin", CardPrices::SkinBase(0), 10, 10, 50, 2750},
        {"nothing left", CardPrices::kBoostBase, 30, 0, 3100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CardPrices::Next(c.base, c.stock, c.left), c.next);
        EXPECT_EQ(CardPrices::Of(c.base, c.stock, c.left, c.left), c.all);
    }
}

TEST_F(CardShop, BuyingOneAndAllOfASkinWithExactlyTheGold) {
    Visit();
    OpenSkin(Card::Render_Beer_Helmet, 0);  // rarity 1
    EXPECT_TRUE(popUp->popUp->activeSelf());
    EXPECT_EQ(Price(popUp->priceSmall), "100");
    EXPECT_EQ(Price(popUp->priceBig), "5500");
    wallet->MyGold(100);
    popUp->BuySmall();
    EXPECT_EQ(wallet->MyGold(), 0);
    EXPECT_EQ(skins->GetValueSkins(Skins::Render_Beer_Helmet), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("cards_b"), 9);
    EXPECT_EQ(Price(popUp->priceSmall), "200");
    EXPECT_EQ(Price(popUp->priceBig), "5400");
    EXPECT_EQ(analytics.Events().back(), (engine::AnalyticsEvent{"buy_cards_b", "cards", "b"}));

    const size_t events = analytics.Events().size();
    // Nine items remain at 200 up to 1000, which adds up to exactly 5400. They also bring the
    // store from 1 to its limit of 10, so both buttons turn grey.
    wallet->MyGold(5400);
    popUp->BuyAll();
    EXPECT_EQ(wallet->MyGold(), 0);
    EXPECT_EQ(skins->GetValueSkins(Skins::Render_Beer_Helmet), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("cards_b"), 0);
    EXPECT_EQ(analytics.Events().size(), events);  // buying all sends nothing
    EXPECT_TRUE(popUp->backgroundSmall->grey);
    EXPECT_TRUE(popUp->backgroundBig->grey);
}

TEST_F(CardShop, ASkinSellsOnlyWhatItsStoreCanStillHold) {
    Visit();
    struct Case {
        const char* what;
        int held;
        bool unlocked;
        int takes;
        const char* bigPrice;
    };
    // The store holds 10 of a skin, so 7 held leaves room for 3 although the slot still has 10 in
    // stock. An unlocked skin takes none, even with an empty store.
    const Case cases[] = {
        {"room for three", 7, false, 3, "600"},  // 100 + 200 + 300
        {"full", 10, false, 0, "0"},
        {"unlocked", 0, true, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is written in every case, since the preferences outlive the loop and a previous
        // unlock would otherwise stay.
        PlayerPrefs::SetInt("skins_unlocked_Render_Pirate", c.unlocked ? 42 : 0);
        OpenSkin(Card::Render_Pirate, c.held);
        EXPECT_EQ(popUp->nbrBig->text, std::to_string(c.takes));
        EXPECT_EQ(Price(popUp->priceBig), c.bigPrice);
        EXPECT_EQ(popUp->backgroundSmall->grey, c.takes == 0);
        EXPECT_EQ(popUp->backgroundBig->grey, c.takes == 0);
        // Gold is far above any price here, so only the room in the store can stop a purchase.
        // BuySmall after BuyAll must add nothing more.
        wallet->MyGold(10000);
        popUp->BuyAll();
        popUp->BuySmall();
        EXPECT_EQ(wallet->MyGold(), 10000 - std::stoi(c.bigPrice));
        EXPECT_EQ(PlayerPrefs::GetInt("cards_b"), 10 - c.takes);
        EXPECT_EQ(skins->GetValueSkins(Skins::Render_Pirate), c.held + c.takes);
    }
}

TEST_F(CardShop, GoldShortOfThePriceOffersTheDifferenceAndBuysNothing) {
    Visit();
    // A full slot puts the next price at 100, so 60 gold is 40 short, the amount the offer is
    // opened with.
    PlayerPrefs::SetInt("cards_c", 30);
    popUp->ShowPanel(Card::sleep, OneCardScript::id::c);
    wallet->MyGold(60);
    const int sleeps = wallet->MySleep();
    popUp->BuySmall();
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(offer->newGold, 40);
    EXPECT_EQ(wallet->MySleep(), sleeps);
    EXPECT_EQ(PlayerPrefs::GetInt("cards_c"), 30);
    EXPECT_EQ(wallet->MyGold(), 60);
}

TEST_F(CardShop, TheOfferRenewsAtTheFirstTabSwitchAfterMidnight) {
    Visit();
    const std::string first = PlayerPrefs::GetString("firstCard");
    PlayerPrefs::SetInt("newDayChallenge", 0);
    PlayerPrefs::SetInt("cards_a", 4);
    // This reaches 23:59, one minute before the offer ends, and StopNotif must leave the flag and
    // the stock as they are.
    Later(13h + 59min);
    shop->StopNotif();
    EXPECT_EQ(PlayerPrefs::GetInt("newDayChallenge"), 0);
    EXPECT_EQ(shop->timeShop->text, "0h 1min");

    // Now it is 00:01 on the next day. The flag returns to 1 and the stock goes from 4 back to 10,
    // which shows that the renewal ran.
    Later(2min);
    shop->StopNotif();
    EXPECT_EQ(PlayerPrefs::GetInt("newDayChallenge"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("cards_a"), 10);
    EXPECT_EQ(Timestamp::ReadTimestamp(ShopCardsScript::kCardTime, {}),
              kFirstRun + 14h + 1min + 23h + 59min);
    // The texts follow at the next call.
    EXPECT_EQ(shop->timeShop->text, "0h 1min");
    // The call that renewed the offer left the old text standing; the new remaining time appears
    // only after this refresh.
    shop->RefreshText();
    EXPECT_EQ(shop->timeShop->text, "23h 59min");
}

TEST_F(CardShop, MovingTheDeviceClockForwardRenewsNothing) {
    Visit();
    const std::string first = PlayerPrefs::GetString("firstCard");
    PlayerPrefs::SetInt("newDayChallenge", 0);
    // Only the device moves, to 06:00 on the next day. The trusted clock stays at 10:00, so the
    // same cards and the full 14 h remain, both at a tab switch and after a new visit.
    device_.Advance(20h);
    shop->StopNotif();
    Visit();
    EXPECT_EQ(PlayerPrefs::GetInt("newDayChallenge"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("firstCard"), first);
    EXPECT_EQ(shop->timeShop->text, "14h 0min");
}

TEST_F(CardShop, AStoredNameOfNoCardRedrawsTheSameDay) {
    Visit();
    const std::string stored = PlayerPrefs::GetString(ShopCardsScript::kCardTime);
    // Kept at 0 through both cases to show that replacing a damaged card does not count as a new
    // day; the stored end time must stay the same too.
    PlayerPrefs::SetInt("newDayChallenge", 0);
    for (const char* damaged : {"fly", "Render_Nothing"}) {
        SCOPED_TRACE(damaged);
        PlayerPrefs::SetString("secondCard", damaged);
        Visit();
        EXPECT_TRUE(OneCardScript::FromName(PlayerPrefs::GetString("secondCard")));
        EXPECT_EQ(PlayerPrefs::GetInt("newDayChallenge"), 0);
        EXPECT_EQ(PlayerPrefs::GetString(ShopCardsScript::kCardTime), stored);
    }
}

}  // namespace
}  // namespace game::test
