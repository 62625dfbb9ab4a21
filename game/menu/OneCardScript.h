#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;
class PanelCardShopScript;
class SkinsSettingsScript;

// One of the card shop's three offered cards: its picture, its name or rarity, the price of its
// next item, and the button that opens the purchase pop-up on it.
class OneCardScript : public engine::Component {
public:
    // The kinds of card; the numbers are drawn and stored.
    enum class card {
        shield,
        sleep,
        speed,
        Render_Base_Skin,
        Render_Beer_Helmet,
        Render_Bonnet,
        Render_Conquistadore,
        Render_Crown,
        Render_Eyes,
        Render_Helmet,
        Render_Hermes_Helmet,
        Render_Hermit_Crab_Helmet,
        Render_Inca,
        Render_Indian,
        Render_Indiana_Jones,
        Render_Indigene,
        Render_Jack_Sparrow,
        Render_Lil_Pookle,
        Render_One_Piece,
        Render_Pirate,
        Render_Skull,
        Render_Unicorn,
        Render_Zombi,
        SIZE_ENUM
    };
    // The three offer slots.
    enum class id { a, b, c };

    engine::Ref<engine::Text> nameItem;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> kind;
    engine::Ref<engine::Image> icon;
    // The skin's card gauge, shown for skin cards only.
    engine::Ref<engine::GameObject> slider;
    // The rarity marks 0, 1 and 2.
    std::vector<engine::Ref<engine::GameObject>> allStars;
    engine::Ref<PanelCardShopScript> panelCards;
    id currID = id::a;
    // Entry 0: a price the gold does not cover; entry 2: the boost label.
    std::vector<glm::vec4> color;
    int priceHigh = 100;
    int priceSmall = 2;
    int priceMedium = 20;
    int priceVeryHigh = 200;
    card currCard = card::shield;
    int quantity = 3;
    int maxQuantity = 0;
    int smallSum = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CallPanelCards();
    void GenerateCards(card value);
    bool SameCard(card value) const;
    // A new draw put this card in the slot: full stock, drawn again.
    void ResetCard(card value);
    // Draws the card again as it stands.
    void ResetValue();

    static bool IsBoost(card value) { return value < card::Render_Base_Skin; }
    static std::string_view Name(card value);
    static std::optional<card> FromName(std::string_view name);
    // "a", "b" or "c".
    static std::string_view SlotName(id slot);
    // The key of a slot's stock: "cards_" and the slot.
    static std::string StockKey(id slot);
    // The sprite of a card: the boost's, or the skin's named after it.
    static std::string_view Sprite(card value);
    // The wallet's boost names: entries 21, 22, 23.
    static int BoostEntry(card value);

private:
    void Refresh();

    engine::Ref<GameSettingsScript> settings_;
    engine::Ref<SkinsSettingsScript> skins_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::OneCardScript::card> {
    static constexpr std::array names{"shield",
                                      "sleep",
                                      "speed",
                                      "Render_Base_Skin",
                                      "Render_Beer_Helmet",
                                      "Render_Bonnet",
                                      "Render_Conquistadore",
                                      "Render_Crown",
                                      "Render_Eyes",
                                      "Render_Helmet",
                                      "Render_Hermes_Helmet",
                                      "Render_Hermit_Crab_Helmet",
                                      "Render_Inca",
                                      "Render_Indian",
                                      "Render_Indiana_Jones",
                                      "Render_Indigene",
                                      "Render_Jack_Sparrow",
                                      "Render_Lil_Pookle",
                                      "Render_One_Piece",
                                      "Render_Pirate",
                                      "Render_Skull",
                                      "Render_Unicorn",
                                      "Render_Zombi",
                                      "SIZE_ENUM"};
};

template <>
struct engine::EnumNames<game::OneCardScript::id> {
    static constexpr std::array names{"a", "b", "c"};
};
