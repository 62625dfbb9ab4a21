/*
 * Binds the player character's components, and the teleporter that the controller calls on death,
 * to names in the type registry. The controller has by far the longest entry: scene values first,
 * then running state, then the operations that can be called by name. Its stick move takes a
 * 2-vector and goes to Vec2Operations instead. The slope probe, shield and teleporter follow as
 * shorter entries.
 */
#include "game/core/RegisterPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Vec2Operations.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/GroundChecker.h"
#include "game/core/PlayerController.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/core/TeleportDarknessScript.h"

namespace game {

namespace {

// Kept apart from the other types because of its length, and because it also writes to the
// Vec2Operations table.
void RegisterPlayerController(engine::TypeRegistry& registry) {
    using P = PlayerController;
    // respawn_active has two overloads, one taking a GameObject pointer and one a string; the
    // static_cast picks the string one, since a bare member pointer would be ambiguous.
    // LateDeadOnly is also named in the string ForceRez passes to Invoke, so rename the method,
    // that string and this entry together. Methods with other parameter lists, such as hit (a bool
    // and a string) and Rez (a vec3), are not listed. Nor is countInvu, so a dump shows whether
    // the player is invulnerable but not how many blinks have passed.
    registry
        .Register<P>("PlayerController")
        // Scene values.
        .Field("randomClip", &P::randomClip)
        .Field("die_clip", &P::die_clip)
        .Field("grounder_clip", &P::grounder_clip)
        .Field("move_particles", &P::move_particles)
        .Field("move_nitro", &P::move_nitro)
        .Field("particlesMaxRange", &P::particlesMaxRange)
        .Field("double_jump_particles", &P::double_jump_particles)
        .Field("ground_particles", &P::ground_particles)
        .Field("wall_particles", &P::wall_particles)
        .Field("boostYellow_particles", &P::boostYellow_particles)
        .Field("jump_wall_particles", &P::jump_wall_particles)
        .Field("canon_tirlo_particles", &P::canon_tirlo_particles)
        .Field("particlesGrounder", &P::particlesGrounder)
        .Field("particlesStartJump", &P::particlesStartJump)
        .Field("particlesSpeed", &P::particlesSpeed)
        .Field("planeur", &P::planeur)
        .Field("speed", &P::speed)
        .Field("jumpSpeed", &P::jumpSpeed)
        .Field("gravity", &P::gravity)
        .Field("speedTilt", &P::speedTilt)
        .Field("animator", &P::animator)
        .Field("tirlo", &P::tirlo)
        .Field("meshBody", &P::meshBody)
        .Field("glideLoop", &P::glideLoop)
        .Field("particlesRez", &P::particlesRez)
        // State, for the state dump.
        .Field("moveDirection", &P::moveDirection)
        .Field("save_y", &P::save_y)
        .Field("save_magnitude", &P::save_magnitude)
        .Field("angle", &P::angle)
        .Field("onWall", &P::onWall)
        .Field("jumpFromWall", &P::jumpFromWall)
        .Field("boost", &P::boost)
        .Field("slide", &P::slide)
        .Field("isFlying", &P::isFlying)
        .Field("forceJump", &P::forceJump)
        .Field("activeGrounder", &P::activeGrounder)
        .Field("nitroActivated", &P::nitroActivated)
        .Field("invulnerable", &P::invulnerable)
        .Field("speedReference", &P::speedReference)
        .Field("countJump", &P::countJump)
        .Field("lastClip", &P::lastClip)
        .Field("dead", &P::dead)
        .Operation("On_JoystickMoveEnd", &P::On_JoystickMoveEnd)
        .Operation("On_ButtonDown", &P::On_ButtonDown)
        .Operation("On_ButtonUp", &P::On_ButtonUp)
        .Operation("SpeedBoost", &P::SpeedBoost)
        .Operation("BoostGroundSpeed", &P::BoostGroundSpeed)
        .Operation("CancelYellowBoost", &P::CancelYellowBoost)
        .Operation("ResetSpeed", &P::ResetSpeed)
        .Operation("StopUsingGlider", &P::StopUsingGlider)
        .Operation("StopUsingNitro", &P::StopUsingNitro)
        .Operation("SeagullOn", &P::SeagullOn)
        .Operation("jump_on_enemy", &P::jump_on_enemy)
        .Operation("StopForceJump", &P::StopForceJump)
        .Operation("OnGround", &P::OnGround)
        .Operation("EnableJumpFromWall", &P::EnableJumpFromWall)
        .Operation("CheckGroundType", &P::CheckGroundType)
        .Operation("CancelCamMod", &P::CancelCamMod)
        .Operation("ForceHit", &P::ForceHit)
        .Operation("LateDeadOnly", &P::LateDeadOnly)
        .Operation("ResetFromPause", &P::ResetFromPause)
        .Operation("respawn_active",
                   static_cast<void (P::*)(const std::string&)>(&P::respawn_active));
    // The stick's move carries its deflection.
    engine::Vec2Operations::Instance().Register("On_JoystickMove", &P::On_JoystickMove);
}

}  // namespace

// RegisterCoreTypes calls this before it registers the camera types. Both use the same registry
// instance.
void RegisterPlayerTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    RegisterPlayerController(registry);

    // Lists the probe's settings together with its results: groundSlopeAngle and groundSlopeDir
    // sit beside the cast distances and ray offsets.
    registry.Register<GroundChecker>("GroundChecker")
        .Field("groundSlopeAngle", &GroundChecker::groundSlopeAngle)
        .Field("groundSlopeDir", &GroundChecker::groundSlopeDir)
        .Field("showDebug", &GroundChecker::showDebug)
        .Field("castingMask", &GroundChecker::castingMask)
        .Field("startDistanceFromBottom", &GroundChecker::startDistanceFromBottom)
        .Field("sphereCastRadius", &GroundChecker::sphereCastRadius)
        .Field("sphereCastDistance", &GroundChecker::sphereCastDistance)
        .Field("raycastLength", &GroundChecker::raycastLength)
        .Field("rayOriginOffset1", &GroundChecker::rayOriginOffset1)
        .Field("rayOriginOffset2", &GroundChecker::rayOriginOffset2);

    // The static active flag is missing here because it belongs to the class, not to an instance;
    // Register.cpp publishes it as a global. PlayerController::hit calls RemoveShield directly
    // when it has a shield script and clears the flag itself when it has none, so the operation is
    // an extra way in by name.
    registry.Register<ShieldPlayerScript>("ShieldPlayerScript")
        .Field("shieldGO", &ShieldPlayerScript::shieldGO)
        .Operation("ActiveShield", &ShieldPlayerScript::ActiveShield)
        .Operation("RemoveShield", &ShieldPlayerScript::RemoveShield);

    // Unlike the shield's flag, active is an instance member here, so each teleporter has its own.
    // PlayerController calls GetBackLight directly from Die and ResetFromPause if it holds a
    // teleporter; the entry makes the same method callable by name.
    registry.Register<TeleportDarknessScript>("TeleportDarknessScript")
        .Field("destination", &TeleportDarknessScript::destination)
        .Field("destination_camera", &TeleportDarknessScript::destination_camera)
        .Field("currLight", &TeleportDarknessScript::currLight)
        .Field("newLight", &TeleportDarknessScript::newLight)
        .Field("particles", &TeleportDarknessScript::particles)
        .Field("active", &TeleportDarknessScript::active)
        .Field("particlesTeleport", &TeleportDarknessScript::particlesTeleport)
        .Operation("GetBackLight", &TeleportDarknessScript::GetBackLight);
}

}  // namespace game
