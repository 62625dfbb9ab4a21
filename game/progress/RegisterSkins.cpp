/*
 * Binds the skins components to the shared type registry: the model that wears a skin, the panel,
 * its cards and the slider. The panel holds its cards in allCards and its preview model in
 * playerSkin, and these are bound as fields like the plain values. What the model currently wears
 * is reported through a state function instead of a field.
 */
#include "game/progress/RegisterSkins.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/view/MeshRenderer.h"
#include "game/progress/CardSkinsScript.h"
#include "game/progress/PanelSkinsScript.h"
#include "game/progress/SkinsPlayerScript.h"
#include "game/progress/SkinsSliderScript.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// worn has no field entry, so this is how it is reported, and the const reference means it is only
// read. The Skins codec decides the saved form; an enum given straight to nlohmann would by
// default come out as a bare number. The nested braces make an object with the single key worn.
nlohmann::json WornState(const SkinsPlayerScript& dresser) {
    return {{"worn", engine::FieldCodec<SkinsSettingsScript::Skins>::Save(dresser.worn)}};
}

}  // namespace

void RegisterSkinsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    using P = SkinsPlayerScript;
    // Hats, eyes and materials each have an entry of their own, so a new part needs both a member
    // and a line in this chain. The cast on Refresh names the version that takes an int, so a call
    // by name passes a number. WornState is handed over by address and runs only when the state is
    // asked for.
    registry.Register<P>("SkinsPlayerScript")
        .Field("normalHat", &P::normalHat)
        .Field("indian", &P::indian)
        .Field("crown", &P::crown)
        .Field("beer", &P::beer)
        .Field("bonnet", &P::bonnet)
        .Field("conquistador", &P::conquistador)
        .Field("akuMask", &P::akuMask)
        .Field("helmetdark", &P::helmetdark)
        .Field("hermes", &P::hermes)
        .Field("bernard", &P::bernard)
        .Field("inca", &P::inca)
        .Field("indiana", &P::indiana)
        .Field("bowlcut", &P::bowlcut)
        .Field("jackSparrow", &P::jackSparrow)
        .Field("lilPookle", &P::lilPookle)
        .Field("strawhat", &P::strawhat)
        .Field("pirateHat", &P::pirateHat)
        .Field("skull", &P::skull)
        .Field("unicorn", &P::unicorn)
        .Field("normalEyes", &P::normalEyes)
        .Field("unicornEyes", &P::unicornEyes)
        .Field("zombiEyes", &P::zombiEyes)
        .Field("onlyEyes", &P::onlyEyes)
        .Field("bodyRenderer", &P::bodyRenderer)
        .Field("materialBase", &P::materialBase)
        .Field("materialUnicorn", &P::materialUnicorn)
        .Field("materialDarkHelmet", &P::materialDarkHelmet)
        .Field("materialZombi", &P::materialZombi)
        .Operation("HideOldSkins", &P::HideOldSkins)
        .Operation("Refresh", static_cast<void (P::*)(int)>(&P::Refresh))
        .Operation("LoadSkin", &P::LoadSkin)
        .State(&WornState);
    // SelectSkin has one overload for Skins and one for int, so its address needs the cast, which
    // picks the int version. ClosePanel and GetBackInfo have empty bodies but stay bound, so a
    // call by either name still finds a method. The private Refresh has no entry.
    registry.Register<PanelSkinsScript>("PanelSkinsScript")
        .Field("allCards", &PanelSkinsScript::allCards)
        .Field("sliderGO", &PanelSkinsScript::sliderGO)
        .Field("goButton", &PanelSkinsScript::goButton)
        .Field("valid", &PanelSkinsScript::valid)
        .Field("textSlider", &PanelSkinsScript::textSlider)
        .Field("price", &PanelSkinsScript::price)
        .Field("panelNeedEmerald", &PanelSkinsScript::panelNeedEmerald)
        .Field("playerSkin", &PanelSkinsScript::playerSkin)
        .Field("notif", &PanelSkinsScript::notif)
        .Field("textNotif", &PanelSkinsScript::textNotif)
        .Field("currSkins", &PanelSkinsScript::currSkins)
        .Field("priceValue", &PanelSkinsScript::priceValue)
        .Operation("SelectSkin",
                   static_cast<void (PanelSkinsScript::*)(int)>(&PanelSkinsScript::SelectSkin))
        .Operation("BuySkins", &PanelSkinsScript::BuySkins)
        .Operation("CheckNotif", &PanelSkinsScript::CheckNotif)
        .Operation("ClosePanel", &PanelSkinsScript::ClosePanel)
        .Operation("GetBackInfo", &PanelSkinsScript::GetBackInfo);
    // The card's operations are SelectSkins and UnselectSkins, in the plural, while the panel's is
    // SelectSkin; the two are easy to mix up when calling by name.
    registry.Register<CardSkinsScript>("CardSkinsScript")
        .Field("allStars", &CardSkinsScript::allStars)
        .Field("spriteSkin", &CardSkinsScript::spriteSkin)
        .Field("sliderGO", &CardSkinsScript::sliderGO)
        .Field("validGO", &CardSkinsScript::validGO)
        .Field("sliderText", &CardSkinsScript::sliderText)
        .Field("sliderBackground", &CardSkinsScript::sliderBackground)
        .Field("myColor", &CardSkinsScript::myColor)
        .Field("selectSprite", &CardSkinsScript::selectSprite)
        .Field("skins", &CardSkinsScript::skins)
        .Field("panelSkins", &CardSkinsScript::panelSkins)
        .Field("canBuy", &CardSkinsScript::canBuy)
        .Operation("SelectSkins", &CardSkinsScript::SelectSkins)
        .Operation("UnselectSkins", &CardSkinsScript::UnselectSkins);
    // The skin entry is currSkin here but currSkins on the panel, so the two names are not
    // interchangeable.
    registry.Register<SkinsSliderScript>("SkinsSliderScript")
        .Field("sliderText", &SkinsSliderScript::sliderText)
        .Field("currSkin", &SkinsSliderScript::currSkin)
        .Field("mySlider", &SkinsSliderScript::mySlider)
        .Operation("CheckValue", &SkinsSliderScript::CheckValue);
}

}  // namespace game
