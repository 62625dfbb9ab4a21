/*
 * Draws one offer slot of the card shop from the card kind in currCard, the slot's stock in
 * PlayerPrefs, the skins' rarity and the wallet's gold. GenerateCards does the whole drawing;
 * enabling, wallet or skin changes, ResetValue and ResetCard all lead to it. Awake looks up the
 * wallet and the skins before the first drawing, and CallPanelCards hands the card and its slot to
 * the purchase pop-up.
 */
#include "game/menu/OneCardScript.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/CardPrices.h"
#include "game/menu/PanelCardShopScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SkinsSettingsScript.h"

#include <memory>
#include <string>

namespace game {

namespace {

constexpr int kBoostLabel = 52;
constexpr int kDefaultStock = 3;
const glm::vec4 kWhite{1.0f};
constexpr glm::vec2 kIconSize{200.0f, 200.0f};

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

// A colour list shorter than expected falls back instead of being read past its end.
glm::vec4 Entry(const std::vector<glm::vec4>& colors, size_t index, glm::vec4 fallback) {
    return index < colors.size() ? colors[index] : fallback;
}

}  // namespace

std::string_view OneCardScript::Name(card value) {
    const auto& names = engine::EnumNames<card>::names;
    const auto index = static_cast<size_t>(value);
    return index < names.size() ? names[index] : std::string_view();
}

std::optional<OneCardScript::card> OneCardScript::FromName(std::string_view name) {
    const auto& names = engine::EnumNames<card>::names;
    // The loop stops before SIZE_ENUM, so the text "SIZE_ENUM" gives nothing although the name
    // table holds it.
    for (size_t i = 0; i < static_cast<size_t>(card::SIZE_ENUM); ++i) {
        if (names[i] == name) {
            return static_cast<card>(i);
        }
    }
    return std::nullopt;
}

std::string_view OneCardScript::SlotName(id slot) {
    return engine::EnumNames<id>::names[static_cast<size_t>(slot)];
}

std::string OneCardScript::StockKey(id slot) {
    return "cards_" + std::string(SlotName(slot));
}

std::string_view OneCardScript::Sprite(card value) {
    switch (value) {
        case card::shield:
            return "boost_shield";
        case card::sleep:
            return "boost_sleep";
        case card::speed:
            return "boost_speed";
        default:
            break;
    }
    // A skin whose card picture is not drawn yet shows the plain skin card.
    const std::shared_ptr<const engine::Sprite> picture =
        engine::SpriteLibrary::Instance().Get(Name(value));
    return picture && !picture->placeholder ? Name(value) : std::string_view("skin_card");
}

int OneCardScript::BoostEntry(card value) {
    // Counts on shield, sleep and speed being 0, 1 and 2 in the enum: speed gives 23. A skin would
    // run on past the boost names, so callers check IsBoost first.
    return 21 + static_cast<int>(value);
}

void OneCardScript::Awake() {
    settings_ = FindComponent<GameSettingsScript>("GameSettings");
    skins_ = FindComponent<SkinsSettingsScript>("SkinsSettings");
    // A panel already set is kept; the search by name only fills an empty reference.
    if (!panelCards) {
        panelCards = FindComponent<PanelCardShopScript>("Panel_cards");
    }
}

void OneCardScript::OnEnable() {
    // Gold decides the price's colour and the skins decide the rarity, so a change in either
    // redraws the card.
    GameSettingsScript::OnValueChange.Subscribe(this, &OneCardScript::Refresh);
    SkinsSettingsScript::OnValueChange.Subscribe(this, &OneCardScript::Refresh);
    Refresh();
}

void OneCardScript::OnDisable() {
    GameSettingsScript::OnValueChange.Unsubscribe(this, &OneCardScript::Refresh);
    SkinsSettingsScript::OnValueChange.Unsubscribe(this, &OneCardScript::Refresh);
}

void OneCardScript::Refresh() {
    GenerateCards(currCard);
}

void OneCardScript::GenerateCards(card value) {
    currCard = value;
    if (icon) {
        if (auto* rect = icon->gameObject().GetComponent<engine::RectTransform>()) {
            rect->sizeDelta = kIconSize;
        }
        // Loaded only when it changes: a sprite is read from disk.
        if (icon->sprite != Sprite(value)) {
            icon->SetSprite(std::string(Sprite(value)));
        }
    }
    // The stock belongs to the slot, not to the card: slot b reads cards_b, and gets 3 when
    // nothing is stored.
    quantity = engine::PlayerPrefs::GetInt(StockKey(currID), kDefaultStock);
    // The marks all go off first, because the previous card in this slot may have lit another one.
    for (const auto& star : allStars) {
        SetActive(star, false);
    }
    // A boost is priced from priceHigh; a skin replaces this with the base of its rarity.
    int base = priceHigh;
    if (IsBoost(value)) {
        SetText(nameItem, LanguageScript::get_string(BoostEntry(value)));
        SetText(kind, LanguageScript::GetLowerString(kBoostLabel));
        if (kind) {
            kind->color = Entry(color, 2, kWhite);
        }
        SetActive(slider, false);
        maxQuantity = CardPrices::kBoostStock;
    } else {
        SetText(nameItem, "");
        SetText(kind, "");
        SetActive(slider, true);
        maxQuantity = CardPrices::kSkinStock;
        const int rarity = PanelCardShopScript::Rarity(skins_.get(), value);
        base = CardPrices::SkinBase(rarity);
        // A rarity of -1, for a skin that cannot be looked up, lights no mark.
        if (rarity >= 0 && static_cast<size_t>(rarity) < allStars.size()) {
            SetActive(allStars[static_cast<size_t>(rarity)], true);
        }
    }
    smallSum = CardPrices::Next(base, maxQuantity, quantity);
    if (price) {
        price->text = std::to_string(smallSum);
        // Without a wallet the price counts as not covered; gold equal to the price covers it.
        const bool short_ = !settings_ || settings_->MyGold() < smallSum;
        price->color = short_ ? Entry(color, 0, kWhite) : kWhite;
    }
}

bool OneCardScript::SameCard(card value) const {
    return currCard == value;
}

void OneCardScript::ResetCard(card value) {
    // Written before the drawing, because GenerateCards reads the stock back from this key; the
    // other way round it would show what was left of the old card.
    engine::PlayerPrefs::SetInt(StockKey(currID),
                                IsBoost(value) ? CardPrices::kBoostStock : CardPrices::kSkinStock);
    GenerateCards(value);
}

void OneCardScript::ResetValue() {
    GenerateCards(currCard);
}

void OneCardScript::CallPanelCards() {
    if (panelCards) {
        panelCards->ShowPanel(currCard, currID);
    }
}

}  // namespace game
