#include "game/powerups/Register.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CameraShake.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/powerups/ActivateBonusScript.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/LevelTextBonusScript.h"
#include "game/powerups/NitroScript.h"
#include "game/powerups/PanelBonusManagerScript.h"
#include "game/powerups/PlayerProjectileScript.h"
#include "game/powerups/SliderBonusScript.h"

namespace game {

void RegisterPowerupsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The state fields are for the state dump.
    registry.Register<GliderScript>("GliderScript")
        .Field("held", &GliderScript::held)
        .Field("inUse", &GliderScript::inUse)
        .Operation("GetGlider", &GliderScript::GetGlider)
        .Operation("Reset", &GliderScript::Reset);
    registry.Register<NitroScript>("NitroScript")
        .Field("held", &NitroScript::held)
        .Field("inUse", &NitroScript::inUse)
        .Operation("GetNitro", &NitroScript::GetNitro)
        .Operation("Reset", &NitroScript::Reset);
    registry.Register<BoostScript>("BoostScript")
        .Field("shown", &BoostScript::shown)
        .Operation("HideBoost", &BoostScript::HideBoost);

    // The ground pound, the TNT throw and the power-up pick-ups with their displays.
    registry.Register<GrounderScript>("GrounderScript")
        .Field("tntGO", &GrounderScript::tntGO)
        .Field("cameraShake", &GrounderScript::cameraShake)
        .Field("grounderSlider", &GrounderScript::grounderSlider)
        .Field("canvasSlider", &GrounderScript::canvasSlider)
        .Field("maxUse", &GrounderScript::maxUse)
        .Field("currUse", &GrounderScript::currUse)
        .Field("canSmash", &GrounderScript::canSmash)
        .Field("area", &GrounderScript::area)
        .Operation("GetGrounder", &GrounderScript::GetGrounder)
        .Operation("UseGrounder", &GrounderScript::UseGrounder)
        .Operation("RemoveBonus", &GrounderScript::RemoveBonus)
        .Operation("Reset", &GrounderScript::Reset)
        .Operation("DamageAround", &GrounderScript::DamageAround);
    registry.Register<PlayerProjectileScript>("PlayerProjectileScript")
        .Field("projectileOn", &PlayerProjectileScript::projectileOn)
        .Field("posProjectile", &PlayerProjectileScript::posProjectile)
        .Field("myPro", &PlayerProjectileScript::myPro)
        .Operation("FireProjectile", &PlayerProjectileScript::FireProjectile);
    registry.Register<ActivateBonusScript>("ActivateBonusScript")
        .Field("taken", &ActivateBonusScript::taken)
        .Field("currBonus", &ActivateBonusScript::currBonus)
        .Field("controller", &ActivateBonusScript::controller)
        .Operation("Reset", &ActivateBonusScript::Reset);
    registry.Register<PanelBonusManagerScript>("PanelBonusManagerScript")
        .Field("panels", &PanelBonusManagerScript::panels)
        .Field("animator", &PanelBonusManagerScript::animator)
        .Field("controller", &PanelBonusManagerScript::controller)
        .Field("jumpImg", &PanelBonusManagerScript::jumpImg)
        .Operation("ShowPlaneurPanel", &PanelBonusManagerScript::ShowPlaneurPanel)
        .Operation("ShowTntPanel", &PanelBonusManagerScript::ShowTntPanel)
        .Operation("ShowNitroPanel", &PanelBonusManagerScript::ShowNitroPanel)
        .Operation("RemoveGameobject", &PanelBonusManagerScript::RemoveGameobject)
        .Operation("LateHide", &PanelBonusManagerScript::LateHide);
    registry.Register<LevelTextBonusScript>("LevelTextBonusScript")
        .Field("currBonus", &LevelTextBonusScript::currBonus)
        .Operation("ChangeLevel", &LevelTextBonusScript::ChangeLevel);
    registry.Register<SliderBonusScript>("SliderBonusScript")
        .Field("sliderText", &SliderBonusScript::sliderText)
        .Field("arrowProgress", &SliderBonusScript::arrowProgress)
        .Field("progressImg", &SliderBonusScript::progressImg)
        .Field("mySlider", &SliderBonusScript::mySlider)
        .Field("upgradeAvailable", &SliderBonusScript::upgradeAvailable)
        .Field("color", &SliderBonusScript::color)
        .Field("startBonus", &SliderBonusScript::startBonus)
        .Field("currBonus", &SliderBonusScript::currBonus)
        .Operation("CheckValue", &SliderBonusScript::CheckValue);
}

}  // namespace game
