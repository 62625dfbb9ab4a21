/*
 * Enters the component types of game/level in the engine's type registry, each under a string name
 * with chosen members exposed as fields and chosen methods as operations. RegisterLevelTypes is
 * the way in: it fetches the registry, registers four types itself, then hands the same reference
 * to four file-local helpers that split the rest by theme. The strings stand apart from the C++
 * names, so a renamed member stops the build here while a mistyped string still compiles. Members
 * go in as pointers to members, which leaves private state such as label_ in
 * SecretAreaTriggerScript out of reach.
 */
#include "game/level/Register.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/TrailRenderer.h"
#include "game/core/EventLevelScript.h"
#include "game/core/LevelDataScript.h"
#include "game/level/AxeScript.h"
#include "game/level/BecomeVisibleScript.h"
#include "game/level/BladeBoatScript.h"
#include "game/level/BossDoorScript.h"
#include "game/level/BoxScript.h"
#include "game/level/ButtonStopScript.h"
#include "game/level/CanonJumpScript.h"
#include "game/level/CanonScript.h"
#include "game/level/ChangeColorScript.h"
#include "game/level/ChangeMaterialScript.h"
#include "game/level/CirclePlaneScript.h"
#include "game/level/CopyAnimScript.h"
#include "game/level/CrabeScript.h"
#include "game/level/DelayAnimatorScript.h"
#include "game/level/DetectFireScript.h"
#include "game/level/DetectPlayerScript.h"
#include "game/level/EnableSceneScript.h"
#include "game/level/ExplodeBarrilScript.h"
#include "game/level/ExtractMeshScript.h"
#include "game/level/GoldScript.h"
#include "game/level/GroundKillScript.h"
#include "game/level/HammerScript.h"
#include "game/level/HammerTwoScript.h"
#include "game/level/LateActivateScript.h"
#include "game/level/LateAnimatorScript.h"
#include "game/level/LoopSpriteScript.h"
#include "game/level/MagnetWallScript.h"
#include "game/level/OnTriggerChildScript.h"
#include "game/level/PoleScript.h"
#include "game/level/PoleSevenScript.h"
#include "game/level/ProjectilScript.h"
#include "game/level/SecretAreaTriggerScript.h"
#include "game/level/ShakeDecorScript.h"
#include "game/level/ShowShapeScript.h"
#include "game/level/StarScript.h"
#include "game/level/StopPlatformScript.h"
#include "game/level/TotemBoomerangScript.h"
#include "game/level/TotemFallScript.h"
#include "game/level/TrapBoatScript.h"
#include "game/level/TrapSpikeScript.h"
#include "game/level/TriggerKillScript.h"
#include "game/level/WaterScript.h"
#include "game/powerups/SleepScript.h"

namespace game {

namespace {

// The cyclic traps: spike plates, cannons, hammers, totems, and the fire zone.
void RegisterTrapTypes(engine::TypeRegistry& registry) {
    // Each call in the chain works on what the call before it returned, so one semicolon closes
    // the whole type and a new Field or Operation goes before it. DisableEnemy and EnableEnemy
    // appear under the same two strings on CanonScript, both totems, TriggerKillScript and
    // CrabeScript, so a rename has to cover all six types to keep them alike.
    registry.Register<TrapSpikeScript>("TrapSpikeScript")
        .Field("attackFrequency", &TrapSpikeScript::attackFrequency)
        .Field("timeBeforeAttack", &TrapSpikeScript::timeBeforeAttack)
        .Field("timeOut", &TrapSpikeScript::timeOut)
        .Field("delay", &TrapSpikeScript::delay)
        .Field("emptyGO", &TrapSpikeScript::emptyGO)
        .Field("boxCollider", &TrapSpikeScript::boxCollider)
        .Field("soundAttack", &TrapSpikeScript::soundAttack)
        .Field("anim", &TrapSpikeScript::anim)
        .Operation("LaunchAttack", &TrapSpikeScript::LaunchAttack)
        .Operation("DisableEnemy", &TrapSpikeScript::DisableEnemy)
        .Operation("EnableEnemy", &TrapSpikeScript::EnableEnemy);
    // Strings such as attackFrequency, delay and LaunchAttack also occur in TrapSpikeScript. They
    // do not clash, because a field or operation belongs to the type whose chain it stands in.
    registry.Register<CanonScript>("CanonScript")
        .Field("attackFrequency", &CanonScript::attackFrequency)
        .Field("delay", &CanonScript::delay)
        .Field("bulletAnim", &CanonScript::bulletAnim)
        .Field("soundShoot", &CanonScript::soundShoot)
        .Field("bullet", &CanonScript::bullet)
        .Field("myAnimator", &CanonScript::myAnimator)
        .Field("shots", &CanonScript::shots)
        .Operation("LaunchAttack", &CanonScript::LaunchAttack)
        .Operation("DisableEnemy", &CanonScript::DisableEnemy)
        .Operation("EnableEnemy", &CanonScript::EnableEnemy);
    // Fields only: neither hammer type lists an operation, so unlike the spikes, cannons and
    // totems they have no DisableEnemy or EnableEnemy entry to call by name.
    registry.Register<HammerScript>("HammerScript")
        .Field("myAnimator", &HammerScript::myAnimator)
        .Field("speed", &HammerScript::speed)
        .Field("groundParticles", &HammerScript::groundParticles)
        .Field("soundHit", &HammerScript::soundHit)
        .Field("trail", &HammerScript::trail)
        .Field("canHit", &HammerScript::canHit);
    // Repeats the six fields of HammerScript and adds boxKill and mySleep. The two entries are
    // independent, so a field added to both classes needs a line in both chains.
    registry.Register<HammerTwoScript>("HammerTwoScript")
        .Field("myAnimator", &HammerTwoScript::myAnimator)
        .Field("speed", &HammerTwoScript::speed)
        .Field("groundParticles", &HammerTwoScript::groundParticles)
        .Field("soundHit", &HammerTwoScript::soundHit)
        .Field("trail", &HammerTwoScript::trail)
        .Field("boxKill", &HammerTwoScript::boxKill)
        .Field("mySleep", &HammerTwoScript::mySleep)
        .Field("canHit", &HammerTwoScript::canHit);
    // The strings copy the members' spelling exactly, capital T of TotemTransform included. Keep
    // the case when editing, since data stored under the old string would no longer match a new
    // one.
    registry.Register<TotemFallScript>("TotemFallScript")
        .Field("timeFall", &TotemFallScript::timeFall)
        .Field("timeGetUp", &TotemFallScript::timeGetUp)
        .Field("TotemTransform", &TotemFallScript::TotemTransform)
        .Field("myAnimator", &TotemFallScript::myAnimator)
        .Field("myCollider", &TotemFallScript::myCollider)
        .Field("groundParticles", &TotemFallScript::groundParticles)
        .Field("soundFall", &TotemFallScript::soundFall)
        .Field("namePlayer", &TotemFallScript::namePlayer)
        .Field("playerIn", &TotemFallScript::playerIn)
        .Field("canAttack", &TotemFallScript::canAttack)
        .Field("canRotate", &TotemFallScript::canRotate)
        .Field("sleeping", &TotemFallScript::sleeping)
        .Operation("DisableEnemy", &TotemFallScript::DisableEnemy)
        .Operation("EnableEnemy", &TotemFallScript::EnableEnemy);
    // Seven field strings, from TotemTransform to sleeping, and both operations are the same as in
    // TotemFallScript, but the pointers lead to this class's own members. A line copied between
    // the two chains needs its class name changed as well.
    registry.Register<TotemBoomerangScript>("TotemBoomerangScript")
        .Field("frequency", &TotemBoomerangScript::frequency)
        .Field("boomerangAnim", &TotemBoomerangScript::boomerangAnim)
        .Field("soundThrow", &TotemBoomerangScript::soundThrow)
        .Field("TotemTransform", &TotemBoomerangScript::TotemTransform)
        .Field("myAnimator", &TotemBoomerangScript::myAnimator)
        .Field("boomerangKill", &TotemBoomerangScript::boomerangKill)
        .Field("namePlayer", &TotemBoomerangScript::namePlayer)
        .Field("playerIn", &TotemBoomerangScript::playerIn)
        .Field("canAttack", &TotemBoomerangScript::canAttack)
        .Field("canRotate", &TotemBoomerangScript::canRotate)
        .Field("sleeping", &TotemBoomerangScript::sleeping)
        .Operation("DisableEnemy", &TotemBoomerangScript::DisableEnemy)
        .Operation("EnableEnemy", &TotemBoomerangScript::EnableEnemy);
    // Registered by name alone: the type is known to the registry, but this entry gives access to
    // none of its members. A member that has to be reached by name needs a Field or Operation
    // added here.
    registry.Register<DetectFireScript>("DetectFireScript");
    registry.Register<DetectPlayerScript>("DetectPlayerScript");
}

// Kill zones, water, blades and boats, poles and the platforms that carry the player.
void RegisterDeviceTypes(engine::TypeRegistry& registry) {
    // Another entry by name alone, with no field to load or dump and no operation to call.
    registry.Register<GroundKillScript>("GroundKillScript");
    // The strings follow the members even where their styles differ, as speed_water and
    // mainTextureOffset do. Making them uniform would change the registered names, not just the
    // look of the code.
    registry.Register<WaterScript>("WaterScript")
        .Field("speed_water", &WaterScript::speed_water)
        .Field("materialWater", &WaterScript::materialWater)
        .Field("mainTextureOffset", &WaterScript::mainTextureOffset);
    registry.Register<BladeBoatScript>("BladeBoatScript")
        .Field("speed", &BladeBoatScript::speed)
        .Field("dirRotate", &BladeBoatScript::dirRotate)
        .Field("animLeft", &BladeBoatScript::animLeft)
        .Field("animRight", &BladeBoatScript::animRight)
        .Field("myAnimator", &BladeBoatScript::myAnimator);
    // speed and myAnimator are also fields of BladeBoatScript, but the entries share nothing: a
    // change to one chain leaves the other as it was.
    registry.Register<TrapBoatScript>("TrapBoatScript")
        .Field("speed", &TrapBoatScript::speed)
        .Field("myAnimator", &TrapBoatScript::myAnimator);
    registry.Register<MagnetWallScript>("MagnetWallScript")
        .Field("player", &MagnetWallScript::player)
        .Field("playerTransform", &MagnetWallScript::playerTransform)
        .Field("inside", &MagnetWallScript::inside)
        .Field("speed", &MagnetWallScript::speed)
        .Field("myTransform", &MagnetWallScript::myTransform);
    // Offers no operation, so played can be seen by name but there is no reset to call by name,
    // unlike PoleSevenScript with its ResetPole.
    registry.Register<PoleScript>("PoleScript")
        .Field("myAnimator", &PoleScript::myAnimator)
        .Field("eventLevel", &PoleScript::eventLevel)
        .Field("played", &PoleScript::played);
    // StopPlatformScript passes "LateReset", "StopAnim" and "PotelPush" to Invoke as strings, so
    // those three have to stay equal to the names here. ResetAnim is also subscribed to the
    // level's delegate, there by pointer to member. PotelPush takes an int where the other three
    // take nothing. currState is an enum whose text names come from the EnumNames specialisation
    // in StopPlatformScript.h; they are listed in the order of the enumerators, so the third one,
    // base2, pairs with "base2", and a new state has to be added at the same place in both lists.
    registry.Register<StopPlatformScript>("StopPlatformScript")
        .Field("platformAnim", &StopPlatformScript::platformAnim)
        .Field("levelData", &StopPlatformScript::levelData)
        .Field("nameFirstAnim", &StopPlatformScript::nameFirstAnim)
        .Field("ready", &StopPlatformScript::ready)
        .Field("currState", &StopPlatformScript::currState)
        .Operation("ResetAnim", &StopPlatformScript::ResetAnim)
        .Operation("LateReset", &StopPlatformScript::LateReset)
        .Operation("StopAnim", &StopPlatformScript::StopAnim)
        .Operation("PotelPush", &StopPlatformScript::PotelPush);
    // Shares myAnimator and played with PoleScript, but exposes levelData where that type has
    // eventLevel, so the two entries cannot stand in for each other.
    registry.Register<PoleSevenScript>("PoleSevenScript")
        .Field("myAnimator", &PoleSevenScript::myAnimator)
        .Field("rewards", &PoleSevenScript::rewards)
        .Field("platformReady", &PoleSevenScript::platformReady)
        .Field("levelData", &PoleSevenScript::levelData)
        .Field("played", &PoleSevenScript::played)
        .Operation("ResetPole", &PoleSevenScript::ResetPole);
    // The field is spelled plateformGO while both operations say Platform. The string matches the
    // member, so correcting the spelling means changing the class, this line and any data stored
    // under the name together.
    registry.Register<CanonJumpScript>("CanonJumpScript")
        .Field("animatorPlatform", &CanonJumpScript::animatorPlatform)
        .Field("plateformGO", &CanonJumpScript::plateformGO)
        .Field("stopForceJump", &CanonJumpScript::stopForceJump)
        .Field("animName", &CanonJumpScript::animName)
        .Field("savPos", &CanonJumpScript::savPos)
        .Field("defaultPos", &CanonJumpScript::defaultPos)
        .Operation("ResetPlatform", &CanonJumpScript::ResetPlatform)
        .Operation("ShowPlatform", &CanonJumpScript::ShowPlatform);
}

// Coins, emeralds, rings, barrels, stars, secret areas, the TNT, the boss door and the finish.
void RegisterPickupTypes(engine::TypeRegistry& registry) {
    // Hide is an operation of StarScript too; each chain binds the string to its own class's
    // method, so the two can change separately.
    registry.Register<GoldScript>("GoldScript")
        .Field("value", &GoldScript::value)
        .Field("delay", &GoldScript::delay)
        .Field("audioSource", &GoldScript::audioSource)
        .Field("goldAnim", &GoldScript::goldAnim)
        .Field("goldParticles", &GoldScript::goldParticles)
        .Field("goldModel", &GoldScript::goldModel)
        .Field("rb", &GoldScript::rb)
        .Field("goldCanvas", &GoldScript::goldCanvas)
        .Field("nitroGold", &GoldScript::nitroGold)
        .Field("idEmerald", &GoldScript::idEmerald)
        .Field("emerald", &GoldScript::emerald)
        .Field("taken", &GoldScript::taken)
        .Field("inside", &GoldScript::inside)
        .Operation("StartAnim", &GoldScript::StartAnim)
        .Operation("Hide", &GoldScript::Hide);
    // The mark is called taken here, as on GoldScript and ProjectilScript, while StarScript and
    // SecretAreaTriggerScript name theirs once. Look for both strings when working on what a
    // pick-up remembers.
    registry.Register<CirclePlaneScript>("CirclePlaneScript")
        .Field("sound", &CirclePlaneScript::sound)
        .Field("goCircle", &CirclePlaneScript::goCircle)
        .Field("particles", &CirclePlaneScript::particles)
        .Field("levelData", &CirclePlaneScript::levelData)
        .Field("taken", &CirclePlaneScript::taken);
    // The field reward and the operation Reward differ only in the case of one letter, so the case
    // has to be kept. The same pair occurs on BoxScript, which shares six more field strings with
    // this type, onlyOnce among them.
    registry.Register<ExplodeBarrilScript>("ExplodeBarrilScript")
        .Field("explodeParticles", &ExplodeBarrilScript::explodeParticles)
        .Field("goldCanvas", &ExplodeBarrilScript::goldCanvas)
        .Field("goldCanvasFive", &ExplodeBarrilScript::goldCanvasFive)
        .Field("anim", &ExplodeBarrilScript::anim)
        .Field("barrilExplode", &ExplodeBarrilScript::barrilExplode)
        .Field("gold", &ExplodeBarrilScript::gold)
        .Field("reward", &ExplodeBarrilScript::reward)
        .Field("levelData", &ExplodeBarrilScript::levelData)
        .Field("onlyOnce", &ExplodeBarrilScript::onlyOnce)
        .Operation("Reward", &ExplodeBarrilScript::Reward);
    // Covers all the data StarScript holds, the once mark included. Hide has to keep this string,
    // because OnTriggerEnter schedules it by name with Invoke, two seconds after the catch.
    registry.Register<StarScript>("StarScript")
        .Field("sound", &StarScript::sound)
        .Field("value", &StarScript::value)
        .Field("animator", &StarScript::animator)
        .Field("once", &StarScript::once)
        .Operation("Hide", &StarScript::Hide);
    // Only per-object members fit in this chain. The count nbrSecretDiscover is static, so a
    // pointer to it is not a pointer to member, and RegisterLevelTypes adds it as a global
    // instead. The private references are missing too: Awake looks them up again. HideSecret is
    // the very string that OnTriggerEnter gives to Invoke.
    registry.Register<SecretAreaTriggerScript>("SecretAreaTriggerScript")
        .Field("secretGO", &SecretAreaTriggerScript::secretGO)
        .Field("value", &SecretAreaTriggerScript::value)
        .Field("once", &SecretAreaTriggerScript::once)
        .Operation("HideSecret", &SecretAreaTriggerScript::HideSecret);
    // Both methods can be called by name, and taken is the type's only data. OnTriggerEnter is an
    // override of the component base and has no operation, as with the other trigger handlers in
    // this folder.
    registry.Register<ProjectilScript>("ProjectilScript")
        .Field("taken", &ProjectilScript::taken)
        .Operation("LateAllowTaken", &ProjectilScript::LateAllowTaken)
        .Operation("AllowTaken", &ProjectilScript::AllowTaken);
    // A single reference, under the string animator that StarScript, ButtonStopScript and
    // CrabeScript use as well; other types here say myAnimator, so check which form a class has
    // before copying a line.
    registry.Register<BossDoorScript>("BossDoorScript")
        .Field("animator", &BossDoorScript::animator);
    // CanBePushed is a field although it is capitalised like a method; the operations are
    // ChangeColor and EndLevel.
    registry.Register<ButtonStopScript>("ButtonStopScript")
        .Field("animator", &ButtonStopScript::animator)
        .Field("buttonMesh", &ButtonStopScript::buttonMesh)
        .Field("redMaterial", &ButtonStopScript::redMaterial)
        .Field("goSmoke", &ButtonStopScript::goSmoke)
        .Field("levelData", &ButtonStopScript::levelData)
        .Field("pushed", &ButtonStopScript::pushed)
        .Field("CanBePushed", &ButtonStopScript::CanBePushed)
        .Operation("ChangeColor", &ButtonStopScript::ChangeColor)
        .Operation("EndLevel", &ButtonStopScript::EndLevel);
}

// Scenery and animation: shaking decor, relays, late starts, flip-books and looks.
void RegisterSceneryTypes(engine::TypeRegistry& registry) {
    // These three fields are the whole state of ShakeDecorScript. myAnimator may be left empty in
    // the data, as Awake then looks for one on the same object.
    registry.Register<ShakeDecorScript>("ShakeDecorScript")
        .Field("strong", &ShakeDecorScript::strong)
        .Field("leaf", &ShakeDecorScript::leaf)
        .Field("myAnimator", &ShakeDecorScript::myAnimator);
    registry.Register<OnTriggerChildScript>("OnTriggerChildScript")
        .Field("parentGo", &OnTriggerChildScript::parentGo)
        .Field("nameFonction", &OnTriggerChildScript::nameFonction);
    registry.Register<CopyAnimScript>("CopyAnimScript")
        .Field("followAnim", &CopyAnimScript::followAnim)
        .Field("myAnimator", &CopyAnimScript::myAnimator);
    // LateEnable is exposed on LateAnimatorScript too, again bound to each class's own method.
    registry.Register<DelayAnimatorScript>("DelayAnimatorScript")
        .Field("time", &DelayAnimatorScript::time)
        .Field("sleepScript", &DelayAnimatorScript::sleepScript)
        .Field("myAnimator", &DelayAnimatorScript::myAnimator)
        .Operation("LateEnable", &DelayAnimatorScript::LateEnable);
    // Has offTime where DelayAnimatorScript has time, and no sleepScript, so data written for one
    // of these types does not fit the other field for field.
    registry.Register<LateAnimatorScript>("LateAnimatorScript")
        .Field("offTime", &LateAnimatorScript::offTime)
        .Field("myAnimator", &LateAnimatorScript::myAnimator)
        .Operation("LateEnable", &LateAnimatorScript::LateEnable);
    // The operation LateActivate is the type's name without its Script ending; the two strings are
    // registered separately, so renaming one does not rename the other.
    registry.Register<LateActivateScript>("LateActivateScript")
        .Field("go", &LateActivateScript::go)
        .Field("time", &LateActivateScript::time)
        .Operation("LateActivate", &LateActivateScript::LateActivate);
    registry.Register<LoopSpriteScript>("LoopSpriteScript")
        .Field("allSprite", &LoopSpriteScript::allSprite)
        .Field("delai", &LoopSpriteScript::delai)
        .Field("reference", &LoopSpriteScript::reference)
        .Field("p", &LoopSpriteScript::p);
    registry.Register<ChangeColorScript>("ChangeColorScript")
        .Field("myImage", &ChangeColorScript::myImage)
        .Operation("ClearColor", &ChangeColorScript::ClearColor);
    // The field visible and the operation Visible differ only in their first letter, and steel and
    // Steel likewise. Keep the case of all four strings, or a field and an operation end up with
    // the same name.
    registry.Register<ChangeMaterialScript>("ChangeMaterialScript")
        .Field("myRenderer", &ChangeMaterialScript::myRenderer)
        .Field("allMaterials", &ChangeMaterialScript::allMaterials)
        .Field("visible", &ChangeMaterialScript::visible)
        .Field("steel", &ChangeMaterialScript::steel)
        .Operation("Invisible", &ChangeMaterialScript::Invisible)
        .Operation("Visible", &ChangeMaterialScript::Visible)
        .Operation("Steel", &ChangeMaterialScript::Steel)
        .Operation("RemoveSteel", &ChangeMaterialScript::RemoveSteel);
    registry.Register<ExtractMeshScript>("ExtractMeshScript")
        .Field("target", &ExtractMeshScript::target)
        .Field("allItem", &ExtractMeshScript::allItem)
        .Operation("ExtractMesh", &ExtractMeshScript::ExtractMesh);
    // No behaviour of their own: registered so that the scenes holding them load.
    registry.Register<AxeScript>("AxeScript");
    // ShowShapeScript::Awake overwrites player with the result of its search for "Tirlo", so a
    // value set before the object wakes does not last.
    registry.Register<ShowShapeScript>("ShowShapeScript").Field("player", &ShowShapeScript::player);
    registry.Register<EnableSceneScript>("EnableSceneScript");
}

}  // namespace

// Call it before loading a scene that holds one of these types. After the types comes one global,
// given as a function rather than a value: it reads nbrSecretDiscover each time it is called, so a
// dump taken after a find shows the new count and not the 0 the static starts with.
void RegisterLevelTypes() {
    // The ampersand matters: plain auto would ask for a copy, and types registered in a copy would
    // not reach the shared instance.
    auto& registry = engine::TypeRegistry::Instance();
    // Explode is an operation here but not on ExplodeBarrilScript, although the two chains look
    // much alike. grounderOnly, goldSounds and broken are also found on this type alone of the
    // two.
    registry.Register<BoxScript>("BoxScript")
        .Field("explodeParticles", &BoxScript::explodeParticles)
        .Field("goldCanvas", &BoxScript::goldCanvas)
        .Field("anim", &BoxScript::anim)
        .Field("barrilExplode", &BoxScript::barrilExplode)
        .Field("goldSounds", &BoxScript::goldSounds)
        .Field("reward", &BoxScript::reward)
        .Field("grounderOnly", &BoxScript::grounderOnly)
        .Field("levelData", &BoxScript::levelData)
        .Field("onlyOnce", &BoxScript::onlyOnce)
        .Field("broken", &BoxScript::broken)
        .Operation("Explode", &BoxScript::Explode)
        .Operation("Reward", &BoxScript::Reward);
    // Its DisableEnemy and EnableEnemy use the strings of the trap types, though it is registered
    // here and not in RegisterTrapTypes; a change to that pair has to include this entry.
    registry.Register<TriggerKillScript>("TriggerKillScript")
        .Field("namePlayer", &TriggerKillScript::namePlayer)
        .Field("asleep", &TriggerKillScript::asleep)
        .Operation("DisableEnemy", &TriggerKillScript::DisableEnemy)
        .Operation("EnableEnemy", &TriggerKillScript::EnableEnemy);

    // The crab.
    registry.Register<CrabeScript>("CrabeScript")
        .Field("animator", &CrabeScript::animator)
        .Field("shaderGrey", &CrabeScript::shaderGrey)
        .Field("normalShader", &CrabeScript::normalShader)
        .Field("rend", &CrabeScript::rend)
        .Field("sleep_particles", &CrabeScript::sleep_particles)
        .Field("die", &CrabeScript::die)
        .Field("rb", &CrabeScript::rb)
        .Field("speed", &CrabeScript::speed)
        .Field("distance_detection", &CrabeScript::distance_detection)
        .Field("distance_stop_follow", &CrabeScript::distance_stop_follow)
        .Field("damping", &CrabeScript::damping)
        .Field("die_particles", &CrabeScript::die_particles)
        .Field("move_particles", &CrabeScript::move_particles)
        .Field("curr_state", &CrabeScript::curr_state)
        .Field("goldCanvas", &CrabeScript::goldCanvas)
        .Field("eventLevel", &CrabeScript::eventLevel)
        .Field("clipDie", &CrabeScript::clipDie)
        .Field("surpriseSounds", &CrabeScript::surpriseSounds)
        .Field("boss", &CrabeScript::boss)
        .Field("particleHit", &CrabeScript::particleHit)
        .Field("magnet", &CrabeScript::magnet)
        .Field("disabled", &CrabeScript::disabled)
        .Field("countBoss", &CrabeScript::countBoss)
        .Field("surprised", &CrabeScript::surprised)
        .Field("distancePlayer", &CrabeScript::distancePlayer)
        .Field("debug", &CrabeScript::debug)
        .Operation("Die", &CrabeScript::Die)
        .Operation("DieBonus", &CrabeScript::DieBonus)
        .Operation("DieFromElement", &CrabeScript::DieFromElement)
        .Operation("DisableEnemy", &CrabeScript::DisableEnemy)
        .Operation("EnableEnemy", &CrabeScript::EnableEnemy)
        .Operation("PartyAllNight", &CrabeScript::PartyAllNight);
    registry.Register<BecomeVisibleScript>("BecomeVisibleScript")
        .Field("crabeScript", &BecomeVisibleScript::crabeScript);

    // Each helper only adds its own types and reads nothing the others added, so their order is
    // free as far as this code goes. What counts is that all four are called: a helper left out
    // still lets the program build, with its types missing from the registry.
    RegisterDeviceTypes(registry);
    RegisterTrapTypes(registry);
    RegisterPickupTypes(registry);
    RegisterSceneryTypes(registry);

    // Class-wide values, for the state dump.
    registry.AddGlobal("SecretAreaTriggerScript.nbrSecretDiscover",
                       [] { return nlohmann::json(SecretAreaTriggerScript::nbrSecretDiscover); });
}

}  // namespace game
