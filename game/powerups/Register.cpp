/*
 * Binds the power-up components to the engine's type registry, one chained block per component. A
 * block ties string names to member pointers, with Field for data and Operation for methods. The
 * compiler checks the pointers but not the strings, so a renamed member stops the build here while
 * a misspelt name goes through. Members that a block does not list, such as references a component
 * looks up in its own Awake, stay unknown to the registry.
 */
#include "game/powerups/Register.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CameraShake.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/menu/PanelGemsScript.h"
#include "game/powerups/ActivateBonusScript.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/LevelTextBonusScript.h"
#include "game/powerups/MagnetScript.h"
#include "game/powerups/NitroRewardScript.h"
#include "game/powerups/NitroScript.h"
#include "game/powerups/PanelBonusManagerScript.h"
#include "game/powerups/PanelBoostScript.h"
#include "game/powerups/PlayerParticlesScript.h"
#include "game/powerups/PlayerProjectileScript.h"
#include "game/powerups/SleepScript.h"
#include "game/powerups/SliderBonusScript.h"
#include "game/powerups/SpeedGroundScript.h"
#include "game/powerups/WorldGaugeScript.h"

namespace game {

// Each chain stands alone and ends at its semicolon, so a new component needs its own block here
// and its header included above. Private members, such as settings_ in PanelBoostScript, cannot be
// named from this free function; a member has to be public to be listed.
void RegisterPowerupsTypes() {
    // Held by reference: a plain auto would ask for a copy of the registry, and whatever was
    // registered in that copy would be lost on return.
    auto& registry = engine::TypeRegistry::Instance();
    // The glider, the nitro, its coin trail and their gauges; the state fields are for the state
    // dump.
    registry.Register<GliderScript>("GliderScript")
        .Field("removeGlider", &GliderScript::removeGlider)
        .Field("currTimeGlider", &GliderScript::currTimeGlider)
        .Field("maxTimeGlider", &GliderScript::maxTimeGlider)
        .Field("sliderGlider", &GliderScript::sliderGlider)
        .Field("canvasSlider", &GliderScript::canvasSlider)
        .Field("soundLoop", &GliderScript::soundLoop)
        .Field("seagullSound", &GliderScript::seagullSound)
        .Field("useGlider", &GliderScript::useGlider)
        .Field("startTime", &GliderScript::startTime)
        .Field("canFly", &GliderScript::canFly)
        .Field("speed", &GliderScript::speed)
        .Operation("GetGlider", &GliderScript::GetGlider)
        .Operation("UseGlider", &GliderScript::UseGlider)
        .Operation("StopUsingGlider", &GliderScript::StopUsingGlider)
        .Operation("Reset", &GliderScript::Reset);
    // The references found in Awake and the pick-up activateBonusScript are not listed. The class
    // changes currTimeGlider only at a pick-up and at the end of a burn, so with 1.6 banked and
    // 0.6 burnt so far it still reads 1.6; take off the time since startTime for the true rest.
    // Awake overwrites maxTimeGlider when it finds the bonus settings, so a value given before
    // then does not last. StopUsingNitro only settles the time burnt, while RemoveNitro also puts
    // out the flames and hides the gauge.
    registry.Register<NitroScript>("NitroScript")
        .Field("nitroSlider", &NitroScript::nitroSlider)
        .Field("canvasSlider", &NitroScript::canvasSlider)
        .Field("redPiment", &NitroScript::redPiment)
        .Field("redPimentsmall", &NitroScript::redPimentsmall)
        .Field("useNitro", &NitroScript::useNitro)
        .Field("startTime", &NitroScript::startTime)
        .Field("currTimeGlider", &NitroScript::currTimeGlider)
        .Field("maxTimeGlider", &NitroScript::maxTimeGlider)
        .Field("speed", &NitroScript::speed)
        .Operation("GetNitro", &NitroScript::GetNitro)
        .Operation("UseNitro", &NitroScript::UseNitro)
        .Operation("StopUsingNitro", &NitroScript::StopUsingNitro)
        .Operation("RemoveNitro", &NitroScript::RemoveNitro)
        .Operation("Reset", &NitroScript::Reset);
    // animNitro is not listed, as Awake clears it and rebuilds it from allNitroGold. OnEnable
    // overwrites pos and startTime each time the trail comes on, but leaves pulse alone, so a
    // pulse that is already true means no warning. Despite its name, framerate is seconds per
    // coin: at 0.05, twenty coins take about one second. With timeToGetAll at 5 and the warning
    // two seconds ahead of the end, the coins start to pulse about three seconds in.
    registry.Register<NitroRewardScript>("NitroRewardScript")
        .Field("allNitroGold", &NitroRewardScript::allNitroGold)
        .Field("framerate", &NitroRewardScript::framerate)
        .Field("timeToGetAll", &NitroRewardScript::timeToGetAll)
        .Field("startTime", &NitroRewardScript::startTime)
        .Field("pos", &NitroRewardScript::pos)
        .Field("pulse", &NitroRewardScript::pulse);
    // Only fields are registered for this type, so the registry offers no operation to call on it.
    registry.Register<WorldGaugeScript>("WorldGaugeScript")
        .Field("slider", &WorldGaugeScript::slider)
        .Field("fill", &WorldGaugeScript::fill);

    // The boost bar, the sleep look it puts on enemies and traps, and the offer it opens.
    registry.Register<BoostScript>("BoostScript")
        .Field("shieldScript", &BoostScript::shieldScript)
        .Field("Enemy", &BoostScript::Enemy)
        .Field("shieldTxt", &BoostScript::shieldTxt)
        .Field("monsterTxt", &BoostScript::monsterTxt)
        .Field("speedTxt", &BoostScript::speedTxt)
        .Field("particleActivateBoost", &BoostScript::particleActivateBoost)
        .Field("buttonShield", &BoostScript::buttonShield)
        .Field("buttonSleep", &BoostScript::buttonSleep)
        .Field("buttonSpeed", &BoostScript::buttonSpeed)
        .Field("background_shield", &BoostScript::background_shield)
        .Field("background_sleep", &BoostScript::background_sleep)
        .Field("background_speed", &BoostScript::background_speed)
        .Field("iconShield", &BoostScript::iconShield)
        .Field("iconSleep", &BoostScript::iconSleep)
        .Field("iconSpeed", &BoostScript::iconSpeed)
        .Field("buttonAnim", &BoostScript::buttonAnim)
        .Field("buttonPlus", &BoostScript::buttonPlus)
        .Field("textFree", &BoostScript::textFree)
        .Field("arrowHelpAnim", &BoostScript::arrowHelpAnim)
        .Field("icon_interrogation", &BoostScript::icon_interrogation)
        .Field("panelBoost", &BoostScript::panelBoost)
        .Field("GORemovedMonster", &BoostScript::GORemovedMonster)
        .Field("TextRemovedMonster", &BoostScript::TextRemovedMonster)
        .Field("soundBoost", &BoostScript::soundBoost)
        .Field("nbrShield", &BoostScript::nbrShield)
        .Field("nbrRemoveMonster", &BoostScript::nbrRemoveMonster)
        .Field("nbrSpeed", &BoostScript::nbrSpeed)
        .Field("shieldActivated", &BoostScript::shieldActivated)
        .Field("monsterActivated", &BoostScript::monsterActivated)
        .Field("speeddActivated", &BoostScript::speeddActivated)
        .Field("useBoostChallenge", &BoostScript::useBoostChallenge)
        .Field("countDeathLevel", &BoostScript::countDeathLevel)
        .Operation("ActivateShield", &BoostScript::ActivateShield)
        .Operation("RemoveMonster", &BoostScript::RemoveMonster)
        .Operation("ActivateSpeed", &BoostScript::ActivateSpeed)
        .Operation("RefreshValue", &BoostScript::RefreshValue)
        .Operation("HideBoost", &BoostScript::HideBoost)
        .Operation("ShowBoost", &BoostScript::ShowBoost)
        .Operation("ResetBoost", &BoostScript::ResetBoost)
        .Operation("ShowFromTuto", &BoostScript::ShowFromTuto)
        .Operation("EnableMonster", &BoostScript::EnableMonster);
    registry.Register<SleepScript>("SleepScript")
        .Field("particlesSleep", &SleepScript::particlesSleep)
        .Field("allRend", &SleepScript::allRend)
        .Field("sleep", &SleepScript::sleep)
        .Field("myAnim", &SleepScript::myAnim)
        .Field("currShader", &SleepScript::currShader)
        .Field("myShader", &SleepScript::myShader)
        .Operation("DisableEnemy", &SleepScript::DisableEnemy)
        .Operation("EnableEnemy", &SleepScript::EnableEnemy)
        .Operation("LateDisable", &SleepScript::LateDisable);
    // Show takes the page number, 0 to 2; the other operations take nothing. The Buy operations
    // and RewardBoost act on currValue, so Show has to come first: with currValue still at its
    // initial 0 they would add shields. priceText goes by position, small, medium, big, and must
    // keep that order to match the prices charged. animator may be left empty, since Awake or Show
    // then fetches it from mainGO. "CheckVideo" is also the string the panel gives to Invoke and
    // CancelInvoke, so the spellings belong together.
    registry.Register<PanelBoostScript>("PanelBoostScript")
        .Field("title", &PanelBoostScript::title)
        .Field("description", &PanelBoostScript::description)
        .Field("icon", &PanelBoostScript::icon)
        .Field("priceText", &PanelBoostScript::priceText)
        .Field("colorRed", &PanelBoostScript::colorRed)
        .Field("mainGO", &PanelBoostScript::mainGO)
        .Field("panelGems", &PanelBoostScript::panelGems)
        .Field("unlockGO", &PanelBoostScript::unlockGO)
        .Field("loadGO", &PanelBoostScript::loadGO)
        .Field("animator", &PanelBoostScript::animator)
        .Field("currValue", &PanelBoostScript::currValue)
        .Operation("Show", &PanelBoostScript::Show)
        .Operation("Hide", &PanelBoostScript::Hide)
        .Operation("BuySmall", &PanelBoostScript::BuySmall)
        .Operation("BuyMedium", &PanelBoostScript::BuyMedium)
        .Operation("BuyBiggie", &PanelBoostScript::BuyBiggie)
        .Operation("LaunchVideo", &PanelBoostScript::LaunchVideo)
        .Operation("CheckVideo", &PanelBoostScript::CheckVideo)
        .Operation("RewardBoost", &PanelBoostScript::RewardBoost);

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
    // TakeProjectile is not listed; it needs the projectile it is to carry as an argument. It
    // fills myPro together with proRigid, sphereCollider and projectileScript, and FireProjectile
    // empties all four. Setting projectileOn alone puts nothing in hand: FireProjectile would just
    // clear the flag, and until then TakeProjectile turns every TNT away. posProjectile may stay
    // empty, in which case the component's own transform is both hold point and aim.
    registry.Register<PlayerProjectileScript>("PlayerProjectileScript")
        .Field("projectileOn", &PlayerProjectileScript::projectileOn)
        .Field("posProjectile", &PlayerProjectileScript::posProjectile)
        .Field("myPro", &PlayerProjectileScript::myPro)
        .Operation("FireProjectile", &PlayerProjectileScript::FireProjectile);
    // "Reset" is also an operation of the glider, the nitro and the ground pound. The repeated
    // name does not mix them up, because each chain binds it to its own class.
    registry.Register<ActivateBonusScript>("ActivateBonusScript")
        .Field("taken", &ActivateBonusScript::taken)
        .Field("currBonus", &ActivateBonusScript::currBonus)
        .Field("controller", &ActivateBonusScript::controller)
        .Operation("Reset", &ActivateBonusScript::Reset);
    // panels goes by position: the Show operations open entry 0 for the glider, 1 for the TNT and
    // 2 for the nitro, so a reordered list would bring up the wrong explanation. A short list or
    // an empty entry shows nothing. animator is not paired with panels by index, as closing walks
    // each list separately. controller and jumpImg may stay empty, and Awake then looks them up by
    // name. RemoveGameobject passes "LateHide" to Invoke, so that spelling has to agree with the
    // method's entry here.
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
    // currBonus appears on three types in this group, each time bound to that class's own member.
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

    // The level devices that act on the player: the magnet, the speed strip and the burn.
    registry.Register<MagnetScript>("MagnetScript")
        .Field("player", &MagnetScript::player)
        .Field("inside", &MagnetScript::inside)
        .Field("speed", &MagnetScript::speed);
    // Like the magnet, this type has no operations here. The magnet does its work in the engine
    // callbacks it overrides, which need no entry.
    registry.Register<SpeedGroundScript>("SpeedGroundScript")
        .Field("clipSpeed", &SpeedGroundScript::clipSpeed)
        .Field("animGround", &SpeedGroundScript::animGround)
        .Field("onlyOnce", &SpeedGroundScript::onlyOnce);
    // Fire is the entry to the burn and cancels both pending steps before it schedules a new one.
    // StopFire cancels nothing, so calling it directly leaves an already timed StopFire to run as
    // well. The names "StopFire" and "StopSmoke" are the strings the class passes to Invoke and
    // CancelInvoke, so a renaming has to cover those calls too.
    registry.Register<PlayerParticlesScript>("PlayerParticlesScript")
        .Field("particlesFire", &PlayerParticlesScript::particlesFire)
        .Field("particlesSmoke", &PlayerParticlesScript::particlesSmoke)
        .Operation("Fire", &PlayerParticlesScript::Fire)
        .Operation("StopFire", &PlayerParticlesScript::StopFire)
        .Operation("StopSmoke", &PlayerParticlesScript::StopSmoke);
}

}  // namespace game
