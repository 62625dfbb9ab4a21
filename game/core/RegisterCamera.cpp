/*
 * Binds the camera, touch control and level start components to names in the type registry. One
 * public function fetches the registry and passes it to three file-local helpers, one for each
 * group. Most entries are fields and operations held under their type's name; the stick's moves go
 * to a separate Vec2Operations table because they take a 2-vector. A few types are registered by
 * name alone, with no fields or operations.
 */
#include "game/core/RegisterCamera.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/TouchJoystick.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Vec2Operations.h"
#include "engine/view/Camera.h"
#include "game/core/ActiveJoystickScript.h"
#include "game/core/CameraFollowScript.h"
#include "game/core/CameraModifierScript.h"
#include "game/core/CancelModCamScript.h"
#include "game/core/EndLevelScript.h"
#include "game/core/EventLevelScript.h"
#include "game/core/FollowThumScript.h"
#include "game/core/JoystickSizeScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/core/RenderStaticScript.h"
#include "game/core/ShowJoystickScript.h"
#include "game/core/StartScript.h"
#include "game/core/TutorialAreaScript.h"

namespace game {

namespace {

// Covers the follow camera and the two components registered beside it, CameraModifierScript and
// CancelModCamScript.
void RegisterCameraFollow(engine::TypeRegistry& registry) {
    using C = CameraFollowScript;
    // perfectFollow is the flag PlayerController::CannonRide reads: while it is set, ForceHit does
    // nothing and scenery hits are ignored, so changing it by name also changes what can hurt the
    // player. The triple l in ForceFolllowPlatform is in both the string and the method, and
    // callers by name must spell it the same way.
    registry.Register<C>("CameraFollowScript")
        .Field("target", &C::target)
        .Field("player_controller", &C::player_controller)
        .Field("my_camera", &C::my_camera)
        .Field("smoothTime", &C::smoothTime)
        .Field("smoothTime_y", &C::smoothTime_y)
        .Field("zmax_enabled", &C::zmax_enabled)
        .Field("xVelocity", &C::xVelocity)
        .Field("yVelocity", &C::yVelocity)
        .Field("zVelocity", &C::zVelocity)
        .Field("z_max", &C::z_max)
        .Field("follow_y", &C::follow_y)
        .Field("offset_z_side", &C::offset_z_side)
        .Field("save_last_pos_mod", &C::save_last_pos_mod)
        .Field("to_rot", &C::to_rot)
        .Field("speed_rot", &C::speed_rot)
        .Field("speed_rot_2d", &C::speed_rot_2d)
        .Field("offset_y", &C::offset_y)
        .Field("new_offset_y", &C::new_offset_y)
        .Field("offset_z", &C::offset_z)
        .Field("offset_cam", &C::offset_cam)
        .Field("perfectFollow", &C::perfectFollow)
        .Field("tempStatic", &C::tempStatic)
        .Field("newPosition_x", &C::newPosition_x)
        .Field("newPosition_y", &C::newPosition_y)
        .Field("newPosition_z", &C::newPosition_z)
        .Field("curr_focus", &C::curr_focus)
        .Field("curr_plat", &C::curr_plat)
        .Operation("CancelStatic", &C::CancelStatic)
        .Operation("ForceFolllowPlatform", &C::ForceFolllowPlatform)
        .Operation("ClearFollowPlatform", &C::ClearFollowPlatform);

    registry.Register<CameraModifierScript>("CameraModifierScript")
        .Field("camera_transform", &CameraModifierScript::camera_transform)
        .Field("z_max", &CameraModifierScript::z_max)
        .Field("curr_mod", &CameraModifierScript::curr_mod);
    // An entry without fields or operations still makes the type known under its name.
    registry.Register<CancelModCamScript>("CancelModCamScript");
}

// Fills two tables: the components go to the registry passed in, the 2-vector moves to
// Vec2Operations, which is fetched at the end.
void RegisterTouchControls(engine::TypeRegistry& registry) {
    using F = FollowThumScript;
    // NewPos is left out of this chain because it takes a 2-vector; it is bound at the end of this
    // function. ComeBackSmooth can stay here as an ordinary operation.
    registry.Register<F>("FollowThumScript")
        .Field("joystick", &F::joystick)
        .Field("rectThumb", &F::rectThumb)
        .Field("rectBack", &F::rectBack)
        .Field("fakeJoystick", &F::fakeJoystick)
        .Field("savThumb", &F::savThumb)
        .Field("maxValue", &F::maxValue)
        .Field("smoothFake", &F::smoothFake)
        .Field("animationTime", &F::animationTime)
        .Field("savPosFake", &F::savPosFake)
        .Operation("ComeBackSmooth", &F::ComeBackSmooth);

    // Only the four instance members are listed. The static androidPlatform is published as a
    // global in Register.cpp.
    registry.Register<JoystickSizeScript>("JoystickSizeScript")
        .Field("joystick", &JoystickSizeScript::joystick)
        .Field("thumb", &JoystickSizeScript::thumb)
        .Field("fjoystick", &JoystickSizeScript::fjoystick)
        .Field("fthumb", &JoystickSizeScript::fthumb);

    registry.Register<ShowJoystickScript>("ShowJoystickScript")
        .Field("joystick", &ShowJoystickScript::joystick)
        .Field("thumb", &ShowJoystickScript::thumb)
        .Operation("ShowAll", &ShowJoystickScript::ShowAll)
        .Operation("HideAll", &ShowJoystickScript::HideAll);

    registry.Register<ActiveJoystickScript>("ActiveJoystickScript")
        .Field("joystickGO", &ActiveJoystickScript::joystickGO);

    // Joystick moves carry a 2-vector, which the type registry's operations cannot: the stick's
    // bindings find these by name.
    auto& vec2 = engine::Vec2Operations::Instance();
    // These entries carry no type name, only the method's, so a name has to be clear on its own
    // across the classes that share the table.
    vec2.Register("NewPos", &F::NewPos);
    // RegisterPlayer.cpp binds the same name to the same method. If On_JoystickMove is renamed or
    // retargeted, change both places together.
    vec2.Register("On_JoystickMove", &PlayerController::On_JoystickMove);
}

// Groups the start and end of a level with its events, its tutorial areas and the shader table.
void RegisterLevelStart(engine::TypeRegistry& registry) {
    registry.Register<StartScript>("StartScript")
        .Field("gunAnim", &StartScript::gunAnim)
        .Field("playParticles", &StartScript::playParticles)
        .Field("pistolAudio", &StartScript::pistolAudio)
        .Field("levelData", &StartScript::levelData);

    using E = EventLevelScript;
    // actionReceived is exposed next to the configured values, so an event's progress can be read
    // by name as well as its set-up.
    registry.Register<E>("EventLevelScript")
        .Field("actionRequired", &E::actionRequired)
        .Field("rewards", &E::rewards)
        .Field("delai", &E::delai)
        .Field("clipPortal", &E::clipPortal)
        .Field("myAnim", &E::myAnim)
        .Field("playAnim", &E::playAnim)
        .Field("actionReceived", &E::actionReceived)
        .Operation("ActionEvent", &E::ActionEvent)
        .Operation("ReactionEvent", &E::ReactionEvent);

    registry.Register<TutorialAreaScript>("TutorialAreaScript")
        .Field("onlyOnce", &TutorialAreaScript::onlyOnce)
        .Field("currPos", &TutorialAreaScript::currPos);

    using R = RenderStaticScript;
    // These are the per-instance inputs. RenderStaticScript::Awake copies them into the SHADER_
    // statics, so a value changed after Awake does not reach the statics by itself.
    registry.Register<R>("RenderStaticScript")
        .Field("ref_shaderGrey", &R::ref_shaderGrey)
        .Field("ref_normalShader", &R::ref_normalShader)
        .Field("ref_normalShaderOutline", &R::ref_normalShaderOutline)
        .Field("ref_normalShaderSpecularRim", &R::ref_normalShaderSpecularRim);

    registry.Register<EndLevelScript>("EndLevelScript");
}

}  // namespace

// The helpers have internal linkage, so this is the way in from other files. A new helper has no
// effect until it is called here.
void RegisterCameraTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    RegisterCameraFollow(registry);
    RegisterTouchControls(registry);
    RegisterLevelStart(registry);
}

}  // namespace game
