/*
 * Keeps the day's card offer and its countdown. Awake loads the saved draws and the expiry time;
 * Start draws an offer if none was ever saved, then refreshes the texts and the cards. RefreshText
 * is where an ended offer is noticed: it hands over to NewCard, which sets the next midnight,
 * draws the slots and raises both badges. FixedUpdate only keeps the promo countdown moving. The
 * expiry time is saved with a new offer, on pause and on quit, and read back on resume.
 */
#include "game/menu/ShopCardsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Clocks.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/NextMidnight.h"
#include "game/progress/Timestamp.h"

#include <fmt/format.h>

#include <chrono>
#include <string>

namespace game {

namespace {

using Card = OneCardScript::card;

// The stored draws, one key for each slot. A missing first key reads as -1, which is how Start
// knows that no offer was ever made.
constexpr const char* kSlotKeys[] = {"card_a", "card_b", "card_c"};
// The names of the drawn cards, from which RefreshText restores the offer without drawing again.
constexpr const char* kNameKeys[] = {"firstCard", "secondCard", "thirdCard"};
constexpr const char* kStoredDefault = "fly";
// Every skin card but the base skin, which every player owns.
constexpr int kFirstSkinCard = static_cast<int>(Card::Render_Beer_Helmet);
// Range leaves out its upper bound for integers, so SIZE_ENUM itself is never drawn.
constexpr int kSkinCardsEnd = static_cast<int>(Card::SIZE_ENUM);
constexpr int kShieldBelow = 30;
constexpr int kSleepBelow = 60;
constexpr int kHoursEntry = 34;
constexpr int kMinutesEntry = 35;
constexpr int kSecondsEntry = 36;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

Card RandomSkin() {
    return static_cast<Card>(engine::Random::Range(kFirstSkinCard, kSkinCardsEnd));
}

}  // namespace

void ShopCardsScript::Awake() {
    Load();
}

void ShopCardsScript::Load() {
    card_a = engine::PlayerPrefs::GetInt(kSlotKeys[0], -1);
    card_b = engine::PlayerPrefs::GetInt(kSlotKeys[1], -1);
    card_c = engine::PlayerPrefs::GetInt(kSlotKeys[2], -1);
    RefreshTimer();
    if (engine::PlayerPrefs::GetInt("notifShop", 0) == 1) {
        SetActive(notifShop, true);
    }
    if (engine::PlayerPrefs::GetInt("notifChallenge", 0) == 1) {
        SetActive(notifChallenge, true);
    }
}

void ShopCardsScript::RefreshTimer() {
    // Without a saved time the next midnight stands in, so a first run begins with a full
    // countdown.
    cardTime = Timestamp::ReadTimestamp(kCardTime, NextMidnight::Now());
}

void ShopCardsScript::SaveTimer() {
    Timestamp::WriteTimestamp(kCardTime, cardTime);
}

void ShopCardsScript::Start() {
    if (card_a == -1) {
        NewCard();
    }
    RefreshText();
}

void ShopCardsScript::OnApplicationPause(bool paused) {
    if (paused) {
        // The system may end an app in the background without a quit call, so the time is saved on
        // the way there.
        SaveTimer();
        return;
    }
    Load();
    RefreshTimer();
}

void ShopCardsScript::OnApplicationQuit() {
    SaveTimer();
}

void ShopCardsScript::NewCard() {
    engine::PlayerPrefs::DeleteKey(kCardTime);
    engine::PlayerPrefs::SetInt("newDayChallenge", 1);
    // The new expiry has to replace the old one, or the next RefreshText would find the offer
    // ended again and draw once more.
    cardTime = NextMidnight::Now();
    SaveTimer();
    DrawSlots();
    engine::PlayerPrefs::SetInt("notifShop", 1);
    SetActive(notifShop, true);
    engine::PlayerPrefs::SetInt("notifChallenge", 1);
    SetActive(notifChallenge, true);
}

void ShopCardsScript::DrawSlots() {
    for (const char* key : kSlotKeys) {
        engine::PlayerPrefs::SetInt(key, engine::Random::Range(0, 100));
    }
    card_a = engine::PlayerPrefs::GetInt(kSlotKeys[0], -1);
    card_b = engine::PlayerPrefs::GetInt(kSlotKeys[1], -1);
    card_c = engine::PlayerPrefs::GetInt(kSlotKeys[2], -1);

    firstCard = RandomSkin();
    engine::PlayerPrefs::SetString(kNameKeys[0], OneCardScript::Name(firstCard));
    ShowCard(0, firstCard, true);

    // Drawn again until it differs from the first skin, so the range must hold at least two skins
    // or this would not end.
    do {
        secondCard = RandomSkin();
    } while (secondCard == firstCard);
    engine::PlayerPrefs::SetString(kNameKeys[1], OneCardScript::Name(secondCard));
    ShowCard(1, secondCard, true);

    thirdCard = BoostOfDraw(engine::Random::Range(0, 100));
    engine::PlayerPrefs::SetString(kNameKeys[2], OneCardScript::Name(thirdCard));
    ShowCard(2, thirdCard, true);
}

// A draw of 29 gives the shield, 30 and 59 give sleep, and 60 gives speed: 30, 30 and 40 chances
// in 100.
OneCardScript::card ShopCardsScript::BoostOfDraw(int r) {
    return r < kShieldBelow ? Card::shield : r < kSleepBelow ? Card::sleep : Card::speed;
}

void ShopCardsScript::ShowCard(size_t slot, Card value, bool reset) {
    if (slot >= cardsScript.size() || !cardsScript[slot]) {
        // No card in the scene for the slot: its stock is still the day's.
        if (reset) {
            engine::PlayerPrefs::SetInt(
                OneCardScript::StockKey(static_cast<OneCardScript::id>(slot)),
                OneCardScript::IsBoost(value) ? 30 : 10);
        }
        return;
    }
    // ResetCard serves a card that was just drawn, GenerateCards one restored from its saved name.
    if (reset) {
        cardsScript[slot]->ResetCard(value);
    } else {
        cardsScript[slot]->GenerateCards(value);
    }
}

std::string ShopCardsScript::Remaining(bool withSeconds) const {
    using namespace std::chrono;
    // The cast drops fractions of a second. With 3725 seconds left the text shows 1 hour, 2
    // minutes and, if asked for, 5 seconds. The hours wrap at 24.
    const auto left = duration_cast<seconds>(cardTime - engine::Clocks::Trusted().Now());
    const long total = static_cast<long>(left.count());
    const long hours = (total / 3600) % 24;
    const long minutes = (total / 60) % 60;
    std::string text = fmt::format("{}{} {}{}", hours, LanguageScript::GetLowerString(kHoursEntry),
                                   minutes, LanguageScript::GetLowerString(kMinutesEntry));
    if (withSeconds) {
        text += fmt::format(" {}{}", total % 60, LanguageScript::GetLowerString(kSecondsEntry));
    }
    return text;
}

void ShopCardsScript::RefreshText() {
    // The offer ends at the very moment of cardTime, zero included. NewCard shows the cards
    // itself, so the stored names need not be read after it.
    if (cardTime - engine::Clocks::Trusted().Now() <= engine::Instant::duration::zero()) {
        NewCard();
        return;
    }
    if (timeShop) {
        timeShop->text = Remaining(false);
    }
    if (timePromo) {
        timePromo->text = Remaining(true);
    }
    const auto first =
        OneCardScript::FromName(engine::PlayerPrefs::GetString(kNameKeys[0], kStoredDefault));
    const auto second =
        OneCardScript::FromName(engine::PlayerPrefs::GetString(kNameKeys[1], kStoredDefault));
    const auto third =
        OneCardScript::FromName(engine::PlayerPrefs::GetString(kNameKeys[2], kStoredDefault));
    if (!first || !second || !third) {
        // A name that is no card's (never drawn, or damaged): a fresh offer for the rest of
        // the same day, which is no new day for the challenge.
        DrawSlots();
        return;
    }
    firstCard = *first;
    secondCard = *second;
    thirdCard = *third;
    ShowCard(0, firstCard, false);
    ShowCard(1, secondCard, false);
    ShowCard(2, thirdCard, false);
}

// Once no whole second is left the text keeps its last value; drawing the next offer is left to
// RefreshText. shownSeconds_ begins at -1, which no positive count equals, so the first call with
// time left writes the text.
void ShopCardsScript::RefreshPromo() {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(
        cardTime - engine::Clocks::Trusted().Now());
    // Rewritten once a second, not at every step.
    if (timePromo && left.count() > 0 && left.count() != shownSeconds_) {
        shownSeconds_ = left.count();
        timePromo->text = Remaining(true);
    }
}

void ShopCardsScript::FixedUpdate() {
    RefreshPromo();
}

// Puts away the shop's badge but leaves the challenge's alone. The refresh comes last: if the
// offer has ended in the meantime, it draws a new one and the badge is raised again.
void ShopCardsScript::StopNotif() {
    engine::PlayerPrefs::SetInt("notifShop", 0);
    SetActive(notifShop, false);
    RefreshText();
}

}  // namespace game
