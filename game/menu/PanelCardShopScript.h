#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menu/OneCardScript.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;
class PanelNeedEmeraldScript;
class SkinsSettingsScript;

// The card shop's purchase pop-up: one item of the card, or all that are left, for gold. A skin
// card sells only what its skin can still hold, and charges for that only.
class PanelCardShopScript : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> popUp;
    engine::Ref<engine::Text> nameItem;
    engine::Ref<engine::Text> kind;
    engine::Ref<engine::Text> priceSmall;
    engine::Ref<engine::Text> nameSmall;
    engine::Ref<engine::Text> priceBig;
    engine::Ref<engine::Text> nbrBig;
    engine::Ref<engine::Text> nameBig;
    engine::Ref<engine::Text> quantityTxt;
    std::vector<engine::Ref<engine::Image>> iconItem;
    // The two buttons' backgrounds, greyed while they can sell nothing.
    engine::Ref<engine::Image> backgroundSmall;
    engine::Ref<engine::Image> backgroundBig;
    std::vector<engine::Ref<engine::GameObject>> allStars;
    engine::Ref<engine::GameObject> slider;
    engine::Ref<PanelNeedEmeraldScript> panelNeedEmerald;
    std::vector<glm::vec4> color;
    int quantity = 3;
    int maxQuantity = 0;
    OneCardScript::id currID = OneCardScript::id::a;
    OneCardScript::card currCard = OneCardScript::card::shield;
    int smallPrice = 0;
    int bigPrice = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowPanel(OneCardScript::card value, OneCardScript::id slot);
    void HidePanel();
    void ClosePanel();
    // The missing gold was bought: the same card again.
    void GetBackInfo();
    void BuySmall();
    void BuyAll();

    // A skin card's rarity by the store (-1 without one); 0 for a boost card.
    static int Rarity(const SkinsSettingsScript* skins, OneCardScript::card value);
    // How many of `wanted` items the buyer can still take: all of a boost; of a skin, what its
    // store holds short of the cap, none once unlocked.
    static int ItemsThatFit(const SkinsSettingsScript* skins, OneCardScript::card value,
                            int wanted);

private:
    bool IsOpen() const;
    int Base() const;
    void Buy(int count, int cost);
    void ShowItems(int small, int all);

    engine::Ref<GameSettingsScript> settings_;
    engine::Ref<SkinsSettingsScript> skins_;
    // The items each button takes now.
    int smallCount_ = 0;
    int bigCount_ = 0;
};

}  // namespace game
