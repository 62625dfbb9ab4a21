#include "game/level/Register.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/EventLevelScript.h"
#include "game/core/LevelDataScript.h"
#include "game/level/BecomeVisibleScript.h"
#include "game/level/BladeBoatScript.h"
#include "game/level/BoxScript.h"
#include "game/level/CanonJumpScript.h"
#include "game/level/CrabeScript.h"
#include "game/level/GroundKillScript.h"
#include "game/level/MagnetWallScript.h"
#include "game/level/PoleScript.h"
#include "game/level/PoleSevenScript.h"
#include "game/level/StopPlatformScript.h"
#include "game/level/TrapBoatScript.h"
#include "game/level/TriggerKillScript.h"
#include "game/level/WaterScript.h"

namespace game {

namespace {

// Kill zones, water, blades and boats, poles and the platforms that carry the player.
void RegisterDeviceTypes(engine::TypeRegistry& registry) {
    registry.Register<GroundKillScript>("GroundKillScript");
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
    registry.Register<TrapBoatScript>("TrapBoatScript")
        .Field("speed", &TrapBoatScript::speed)
        .Field("myAnimator", &TrapBoatScript::myAnimator);
    registry.Register<MagnetWallScript>("MagnetWallScript")
        .Field("player", &MagnetWallScript::player)
        .Field("playerTransform", &MagnetWallScript::playerTransform)
        .Field("inside", &MagnetWallScript::inside)
        .Field("speed", &MagnetWallScript::speed)
        .Field("myTransform", &MagnetWallScript::myTransform);
    registry.Register<PoleScript>("PoleScript")
        .Field("myAnimator", &PoleScript::myAnimator)
        .Field("eventLevel", &PoleScript::eventLevel)
        .Field("played", &PoleScript::played);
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
    registry.Register<PoleSevenScript>("PoleSevenScript")
        .Field("myAnimator", &PoleSevenScript::myAnimator)
        .Field("rewards", &PoleSevenScript::rewards)
        .Field("platformReady", &PoleSevenScript::platformReady)
        .Field("levelData", &PoleSevenScript::levelData)
        .Field("played", &PoleSevenScript::played)
        .Operation("ResetPole", &PoleSevenScript::ResetPole);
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

}  // namespace

void RegisterLevelTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<BoxScript>("BoxScript")
        .Field("broken", &BoxScript::broken)
        .Operation("Explode", &BoxScript::Explode);
    registry.Register<TriggerKillScript>("TriggerKillScript")
        .Field("namePlayer", &TriggerKillScript::namePlayer)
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

    RegisterDeviceTypes(registry);
}

}  // namespace game
