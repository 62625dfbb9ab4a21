/*
 * Runs the purchase pop-up for one offered card. ShowPanel reads the slot's stock, works out how
 * many items the small and the big button can sell and at what price, and ShowItems draws the
 * result. BuySmall and BuyAll pass those stored counts and prices to Buy, so ShowPanel must have
 * run before them; Buy takes the gold, delivers the items and calls ShowPanel again to renew them.
 * Rarity is static and also serves OneCardScript's drawing.
 */
#include "game/menu/PanelCardShopScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/CardPrices.h"
#include "game/menu/PanelManagerScript.h"
#include "game/menu/PanelNeedEmeraldScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SkinsSettingsScript.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr const char* kOpenState = "popUpPanelUpgrade";
constexpr int kBoostLabel = 52;
constexpr int kResourceLabel = 53;
constexpr int kDefaultStock = 3;
constexpr glm::vec2 kIconSize{350.0f, 350.0f};
const glm::vec4 kWhite{1.0f};

template <typename T>
engine::Ref<T> FindComponent(std::string_view objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

}  // namespace

int PanelCardShopScript::Rarity(const SkinsSettingsScript* skins, OneCardScript::card value) {
    if (OneCardScript::IsBoost(value)) {
        return 0;
    }
    const auto skin = SkinsSettingsScript::FromName(OneCardScript::Name(value));
    // -1 stands for no skins component or a name it does not know; callers test for it before
    // using the rarity as an index into the marks.
    return skins && skin ? skins->SkinsToStars(*skin) : -1;
}

int PanelCardShopScript::ItemsThatFit(const SkinsSettingsScript* skins, OneCardScript::card value,
                                      int wanted) {
    // std::clamp below needs an upper bound no less than its lower bound of 0, so a negative wish
    // becomes 0 here.
    wanted = std::max(0, wanted);
    if (OneCardScript::IsBoost(value)) {
        return wanted;
    }
    const auto skin = SkinsSettingsScript::FromName(OneCardScript::Name(value));
    if (!skins || !skin || skins->UnlockedSkins(*skin)) {
        return 0;
    }
    // With room for 2 more cards and 3 wanted the answer is 2; a count already past the limit
    // gives 0, not a negative number.
    const int room = SkinsSettingsScript::kMaxCards - skins->GetValueSkins(*skin);
    return std::clamp(room, 0, wanted);
}

void PanelCardShopScript::Awake() {
    settings_ = FindComponent<GameSettingsScript>("GameSettings");
    skins_ = FindComponent<SkinsSettingsScript>("SkinsSettings");
    if (!animator && popUp) {
        animator = popUp->GetComponent<engine::Animator>();
    }
}

void PanelCardShopScript::Start() {
    if (!panelNeedEmerald) {
        panelNeedEmerald = FindComponent<PanelNeedEmeraldScript>("Panel_needEmerald");
    }
    PanelManagerScript::Add(this, &PanelCardShopScript::HidePanel, &PanelCardShopScript::IsOpen);
}

void PanelCardShopScript::OnDestroy() {
    PanelManagerScript::Remove(this, &PanelCardShopScript::HidePanel);
}

bool PanelCardShopScript::IsOpen() const {
    return popUp && popUp->activeSelf();
}

// An unknown rarity of -1 is priced as rarity 0.
int PanelCardShopScript::Base() const {
    return OneCardScript::IsBoost(currCard)
               ? CardPrices::kBoostBase
               : CardPrices::SkinBase(std::max(0, Rarity(skins_.get(), currCard)));
}

void PanelCardShopScript::ShowPanel(OneCardScript::card value, OneCardScript::id slot) {
    // Shown first: an animator wakes with its object, and only then knows its states.
    SetActive(popUp, true);
    // Playing from time 0 starts the opening state over even when the panel is already up, as
    // after a purchase.
    if (animator) {
        animator->Play(kOpenState, -1, 0.0f);
    }
    currCard = value;
    currID = slot;
    // Read afresh at each showing: Buy relies on this after it has saved the lowered stock.
    quantity = engine::PlayerPrefs::GetInt(OneCardScript::StockKey(slot), kDefaultStock);
    for (const auto& image : iconItem) {
        if (!image) {
            continue;
        }
        if (auto* rect = image->gameObject().GetComponent<engine::RectTransform>()) {
            rect->sizeDelta = kIconSize;
        }
        if (image->sprite != OneCardScript::Sprite(value)) {
            image->SetSprite(std::string(OneCardScript::Sprite(value)));
        }
    }
    for (const auto& star : allStars) {
        SetActive(star, false);
    }
    if (OneCardScript::IsBoost(value)) {
        maxQuantity = CardPrices::kBoostStock;
        SetActive(slider, false);
        SetText(kind, LanguageScript::GetLowerString(kBoostLabel));
        if (kind) {
            kind->color = color.size() > 2 ? color[2] : kWhite;
        }
        const std::string name = LanguageScript::get_string(OneCardScript::BoostEntry(value));
        SetText(nameSmall, name);
        SetText(nameItem, name);
        SetText(nameBig, name);
        // A skin shown earlier may have left only the third icon on, so a boost turns them all on
        // again.
        for (const auto& image : iconItem) {
            if (image) {
                image->gameObject().SetActive(true);
            }
        }
    } else {
        maxQuantity = CardPrices::kSkinStock;
        SetActive(slider, true);
        SetText(kind, "");
        SetText(nameItem, "");
        const int rarity = Rarity(skins_.get(), value);
        if (rarity >= 0 && static_cast<size_t>(rarity) < allStars.size()) {
            SetActive(allStars[static_cast<size_t>(rarity)], true);
        }
        SetText(nameSmall, LanguageScript::get_string(kResourceLabel));
        SetText(nameBig, LanguageScript::get_string(kResourceLabel));
        // A skin shows one card: the third icon alone.
        for (size_t i = 0; i < iconItem.size(); ++i) {
            if (iconItem[i]) {
                iconItem[i]->gameObject().SetActive(i == 2);
            }
        }
    }
    // The small button sells one item, or none when the stock is 0; the big one sells the whole
    // stock as far as it fits. With a stock of 3 and a locked skin 2 cards short of the limit, the
    // counts are 1 and 2.
    smallCount_ = ItemsThatFit(skins_.get(), value, std::min(1, quantity));
    bigCount_ = ItemsThatFit(skins_.get(), value, quantity);
    // The ladder's next step for one, and its next steps for all that fit; a button that can
    // sell nothing shows what one item would cost.
    smallPrice = CardPrices::Next(Base(), maxQuantity, quantity);
    bigPrice = bigCount_ > 0 ? CardPrices::Of(Base(), maxQuantity, quantity, bigCount_) : 0;
    ShowItems(smallCount_, bigCount_);
}

void PanelCardShopScript::ShowItems(int small, int all) {
    const int gold = settings_ ? settings_->MyGold() : 0;
    auto priced = [&](const engine::Ref<engine::Text>& label, int value, bool sells) {
        if (label) {
            // A button that can sell nothing shows 0 in white; otherwise the price takes the first
            // colour when the gold is short.
            label->text = std::to_string(sells ? value : 0);
            const glm::vec4 red = color.empty() ? kWhite : color[0];
            label->color = sells && gold < value ? red : kWhite;
        }
    };
    priced(priceSmall, smallPrice, small > 0);
    priced(priceBig, bigPrice, all > 0);
    SetText(nbrBig, std::to_string(all));
    SetText(quantityTxt, std::to_string(quantity));
    if (backgroundSmall) {
        backgroundSmall->grey = small == 0;
    }
    if (backgroundBig) {
        backgroundBig->grey = all == 0;
    }
}

void PanelCardShopScript::HidePanel() {
    SetActive(popUp, false);
}

void PanelCardShopScript::ClosePanel() {
    HidePanel();
}

void PanelCardShopScript::GetBackInfo() {
    ShowPanel(currCard, currID);
}

void PanelCardShopScript::Buy(int count, int cost) {
    // A count of 0 comes from a button with nothing to sell, and without a wallet there is nothing
    // to pay with, so both end here with no change.
    if (count <= 0 || quantity <= 0 || !settings_) {
        return;
    }
    if (settings_->MyGold() < cost) {
        if (panelNeedEmerald) {
            // Passes on the missing gold: a cost of 250 with 180 in the wallet gives 70. Stock and
            // gold are still untouched at this point.
            panelNeedEmerald->ActivatePopEmerald(cost - settings_->MyGold(),
                                                 popUp ? popUp.get() : &gameObject());
        }
        return;
    }
    // The count is at most the stock, as ItemsThatFit capped it in ShowPanel. The new stock is
    // saved at once, since the redraw below reads it from the key and would otherwise bring the
    // old number back.
    quantity -= count;
    engine::PlayerPrefs::SetInt(OneCardScript::StockKey(currID), quantity);
    settings_->MyGold(settings_->MyGold() - cost);
    switch (currCard) {
        case OneCardScript::card::shield:
            settings_->MyShield(settings_->MyShield() + count);
            break;
        case OneCardScript::card::sleep:
            settings_->MySleep(settings_->MySleep() + count);
            break;
        case OneCardScript::card::speed:
            settings_->MySpeed(settings_->MySpeed() + count);
            break;
        default:
            if (skins_) {
                skins_->BuyCardsShop(OneCardScript::Name(currCard), count);
            }
            break;
    }
    // The stock, and for a skin the room left, may have changed, so the counts and prices are
    // worked out again before the next purchase.
    ShowPanel(currCard, currID);
}

void PanelCardShopScript::BuySmall() {
    // Buy returns nothing, so a lower stock afterwards is the sign that a sale went through; only
    // then is the event logged.
    const int before = quantity;
    Buy(smallCount_, smallPrice);
    if (quantity < before && !LanguageScript::chinese) {
        const std::string slot(OneCardScript::SlotName(currID));
        engine::Analytics::Events().LogEvent("buy_cards_" + slot, "cards", slot);
    }
}

void PanelCardShopScript::BuyAll() {
    Buy(bigCount_, bigPrice);
}

}  // namespace game
