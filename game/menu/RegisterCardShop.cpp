/*
 * Enters three card-shop components in the type registry, tying text names to their fields and
 * operations. RegisterMenuTypes calls this function before it adds its own types, so the card shop
 * needs no separate call at startup. Several field names recur from one type to the next, and each
 * is bound to the class on whose chain it stands. PanelNeedEmeraldScript is included but not
 * registered here; RegisterMenuTypes does that.
 */
#include "game/menu/RegisterCardShop.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/OneCardScript.h"
#include "game/menu/PanelCardShopScript.h"
#include "game/menu/PanelNeedEmeraldScript.h"
#include "game/menu/ShopCardsScript.h"

namespace game {

void RegisterCardShopTypes() {
    // The same instance that RegisterMenuTypes works on, so both functions fill one registry.
    auto& registry = engine::TypeRegistry::Instance();
    // The card_ fields and the firstCard to thirdCard fields are six separate members with an
    // entry each. Another slot would need its own member and its own line in every group it
    // belongs to, since nothing here loops over them.
    registry.Register<ShopCardsScript>("ShopCardsScript")
        .Field("timeShop", &ShopCardsScript::timeShop)
        .Field("timePromo", &ShopCardsScript::timePromo)
        .Field("notifShop", &ShopCardsScript::notifShop)
        .Field("notifChallenge", &ShopCardsScript::notifChallenge)
        .Field("cardsScript", &ShopCardsScript::cardsScript)
        .Field("card_a", &ShopCardsScript::card_a)
        .Field("card_b", &ShopCardsScript::card_b)
        .Field("card_c", &ShopCardsScript::card_c)
        .Field("firstCard", &ShopCardsScript::firstCard)
        .Field("secondCard", &ShopCardsScript::secondCard)
        .Field("thirdCard", &ShopCardsScript::thirdCard)
        .Operation("StopNotif", &ShopCardsScript::StopNotif)
        .Operation("RefreshText", &ShopCardsScript::RefreshText)
        .Operation("RefreshPromo", &ShopCardsScript::RefreshPromo);
    // The four prices are entered one by one and are told apart by name; the order of the lines
    // doesn't rank them. panelCards is a data member and CallPanelCards a method, hence a field
    // entry for one and an operation entry for the other.
    registry.Register<OneCardScript>("OneCardScript")
        .Field("nameItem", &OneCardScript::nameItem)
        .Field("price", &OneCardScript::price)
        .Field("kind", &OneCardScript::kind)
        .Field("icon", &OneCardScript::icon)
        .Field("slider", &OneCardScript::slider)
        .Field("allStars", &OneCardScript::allStars)
        .Field("panelCards", &OneCardScript::panelCards)
        .Field("currID", &OneCardScript::currID)
        .Field("color", &OneCardScript::color)
        .Field("priceHigh", &OneCardScript::priceHigh)
        .Field("priceSmall", &OneCardScript::priceSmall)
        .Field("priceMedium", &OneCardScript::priceMedium)
        .Field("priceVeryHigh", &OneCardScript::priceVeryHigh)
        .Field("currCard", &OneCardScript::currCard)
        .Field("quantity", &OneCardScript::quantity)
        .Field("maxQuantity", &OneCardScript::maxQuantity)
        .Field("smallSum", &OneCardScript::smallSum)
        .Operation("CallPanelCards", &OneCardScript::CallPanelCards)
        .Operation("ResetValue", &OneCardScript::ResetValue);
    // currID, currCard, quantity and maxQuantity also exist on OneCardScript, but these entries
    // point to this class's own members, so setting them here leaves the card's values alone.
    // GetBackInfo bears the same text as on PanelUpgradeScript; code that calls it by name on
    // either panel depends on the two staying alike.
    registry.Register<PanelCardShopScript>("PanelCardShopScript")
        .Field("animator", &PanelCardShopScript::animator)
        .Field("popUp", &PanelCardShopScript::popUp)
        .Field("nameItem", &PanelCardShopScript::nameItem)
        .Field("kind", &PanelCardShopScript::kind)
        .Field("priceSmall", &PanelCardShopScript::priceSmall)
        .Field("nameSmall", &PanelCardShopScript::nameSmall)
        .Field("priceBig", &PanelCardShopScript::priceBig)
        .Field("nbrBig", &PanelCardShopScript::nbrBig)
        .Field("nameBig", &PanelCardShopScript::nameBig)
        .Field("quantityTxt", &PanelCardShopScript::quantityTxt)
        .Field("iconItem", &PanelCardShopScript::iconItem)
        .Field("backgroundSmall", &PanelCardShopScript::backgroundSmall)
        .Field("backgroundBig", &PanelCardShopScript::backgroundBig)
        .Field("allStars", &PanelCardShopScript::allStars)
        .Field("slider", &PanelCardShopScript::slider)
        .Field("panelNeedEmerald", &PanelCardShopScript::panelNeedEmerald)
        .Field("color", &PanelCardShopScript::color)
        .Field("quantity", &PanelCardShopScript::quantity)
        .Field("maxQuantity", &PanelCardShopScript::maxQuantity)
        .Field("currID", &PanelCardShopScript::currID)
        .Field("currCard", &PanelCardShopScript::currCard)
        .Field("smallPrice", &PanelCardShopScript::smallPrice)
        .Field("bigPrice", &PanelCardShopScript::bigPrice)
        .Operation("HidePanel", &PanelCardShopScript::HidePanel)
        .Operation("ClosePanel", &PanelCardShopScript::ClosePanel)
        .Operation("GetBackInfo", &PanelCardShopScript::GetBackInfo)
        .Operation("BuySmall", &PanelCardShopScript::BuySmall)
        .Operation("BuyAll", &PanelCardShopScript::BuyAll);
}

}  // namespace game
