#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Instant.h"
#include "game/menu/OneCardScript.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The card shop's daily offer: two skin cards and a boost card, drawn again at the next local
// midnight on the trusted clock, which also starts a new day of the daily challenge.
class ShopCardsScript : public engine::Component {
public:
    static constexpr const char* kCardTime = "cardTime";

    engine::Ref<engine::Text> timeShop;
    engine::Ref<engine::Text> timePromo;
    engine::Ref<engine::GameObject> notifShop;
    engine::Ref<engine::GameObject> notifChallenge;
    // Slots a, b and c.
    std::vector<engine::Ref<OneCardScript>> cardsScript;
    engine::Instant cardTime{};
    int card_a = -1;
    int card_b = -1;
    int card_c = -1;
    OneCardScript::card firstCard = OneCardScript::card::shield;
    OneCardScript::card secondCard = OneCardScript::card::shield;
    OneCardScript::card thirdCard = OneCardScript::card::shield;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void StopNotif();
    void RefreshText();
    void RefreshPromo();
    // A new day's offer.
    void NewCard();
    // The boost card of slot c for a draw from 0 to 99.
    static OneCardScript::card BoostOfDraw(int r);

private:
    void Load();
    void RefreshTimer();
    void SaveTimer();
    // Draws the three slots and writes their names; the day's flags are the caller's.
    void DrawSlots();
    void ShowCard(size_t slot, OneCardScript::card value, bool reset);
    std::string Remaining(bool withSeconds) const;

    int64_t shownSeconds_ = -1;
};

}  // namespace game
