/*
 * Turns stick and button reports into one velocity for the character's capsule, applied each frame
 * by Update through MovementStep. The input handlers mostly leave requests (is_moving, jump,
 * save_magnitude) that the next step consumes. The step rebuilds the velocity on the ground or for
 * a jump press, steers it in the air, then applies bounce, gravity and slide in that order. The
 * current gravity doubles as state: glide, pound and wall cling each put in their own value, and
 * the code that ends them restores the normal one. While forceJump is set, stick, button presses
 * and the step are ignored.
 */
#include "game/core/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/GreyScreenEffect.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "game/core/CameraFollowScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerEffects.h"
#include "game/core/PlayerTuning.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/core/TeleportDarknessScript.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/NitroScript.h"
#include "game/progress/MissionsLevelScript.h"

#include <cmath>

namespace game {

using namespace player;
using Fx = PlayerEffects;
using Focus = CameraFollowScript::focus;

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

// Gives an empty Ref when the object is missing or lacks the component, so a scene without that
// partner still runs; the code using these refs tests them first.
template <typename T>
engine::Ref<T> FindComponent(std::string_view objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

template <typename T>
void FindOnce(engine::Ref<T>& ref, std::string_view objectName) {
    if (!ref) {
        ref = FindComponent<T>(objectName);
    }
}

// The eight look-ahead sectors of the stick, in the order they are tested (closed bounds,
// first match wins).
Focus FocusFromAngle(float a) {
    // The angle is 0 with the stick up and 90 to the right. On a shared bound the earlier sector
    // wins: 22.5 is top, not top_right. The last return takes what no test matched, which for
    // angles within -180 to 180 is the gap between -67.5 and -22.5.
    if (a >= -22.5f && a <= 22.5f) {
        return Focus::top;
    }
    if (a >= 22.5f && a <= 67.5f) {
        return Focus::top_right;
    }
    if (a >= 67.5f && a <= 112.5f) {
        return Focus::right;
    }
    if (a >= 112.5f && a <= 157.5f) {
        return Focus::down_right;
    }
    if ((a >= 157.5f && a <= 180.0f) || (a >= -180.0f && a <= -157.5f)) {
        return Focus::down;
    }
    if (a >= -157.5f && a <= -112.5f) {
        return Focus::down_left;
    }
    if (a >= -112.5f && a <= -67.5f) {
        return Focus::left;
    }
    return Focus::top_left;
}

}  // namespace

void PlayerController::Awake() {
    _controller = GetComponent<engine::CharacterController>();
    // Set at creation, not in Start: a speed boost clicked on the level's first frame comes
    // before Start and must not be undone by it.
    speedReference = kSpeedLevelStart;
    speed = kSpeedLevelStart;
    FindPartners();
}

void PlayerController::Start() {
    // Objects later in the scene are not yet active while the earlier ones wake, so whatever
    // was not found at creation is looked up once more before the first frame.
    FindPartners();
    if (gliderScript) {
        gliderSpeed = gliderScript->speed;
    }
    if (nitroScript) {
        nitroSpeed = nitroScript->GetSpeed();
    }
}

void PlayerController::FindPartners() {
    if (!camera_follow || !grayscale) {
        if (engine::GameObject* camera = engine::GameObject::FindWithTag(kMainCameraTag)) {
            camera_follow = camera->GetComponent<CameraFollowScript>();
            grayscale = camera->GetComponent<engine::GreyScreenEffect>();
        }
    }
    if (planeur && !planeurAnim) {
        planeurAnim = planeur->GetComponentInChildren<engine::Animator>(true);
    }
    // Only a level scene has a respawn point; elsewhere (a menu showcase) the character has no
    // level partners.
    if (!respawn) {
        respawn = engine::GameObject::Find("Respawn");
    }
    if (!respawn) {
        return;
    }
    FindOnce(speedCameraParticles, "particles_speed");
    FindOnce(speedCanonParticles, "speedCanon");
    FindOnce(levelData, "LevelData");
    FindOnce(missions, "Missions");
    FindOnce(teleporter, "portal");
    FindOnce(boostScript, "Boost");
    shieldScript = GetComponent<ShieldPlayerScript>();
    gliderScript = GetComponent<GliderScript>();
    grounderScript = GetComponent<GrounderScript>();
    nitroScript = GetComponent<NitroScript>();
}

void PlayerController::Update() {
    MovementStep(engine::Time::deltaTime());
}

bool PlayerController::grounded() const {
    return _controller && _controller->isGrounded();
}

void PlayerController::SetAnimBool(const char* name, bool value) {
    if (animator) {
        animator->SetBool(name, value);
    }
}

void PlayerController::SetYaw(float degrees) {
    transform().SetEulerAngles(glm::vec3(0.0f, degrees, 0.0f));
}

void PlayerController::SetDusts(bool running, bool fullSpeed) {
    Fx::Emit(move_particles, running);
    Fx::Emit(particlesMaxRange, fullSpeed);
}

// Drops only the flag and its camera effect; speed stays as it was. The stick handlers set the
// normal speed themselves, while On_ButtonDown does not, so a jump keeps the boosted pace until
// something resets it.
void PlayerController::ClearBoostFlag() {
    boost = false;
    Fx::Stop(speedCameraParticles);
}

void PlayerController::Detach() {
    if (transform().parent()) {
        transform().SetParent(nullptr, true);
    }
}

// ---- Input ----

void PlayerController::On_JoystickMove(glm::vec2 move) {
    if (forceJump) {
        return;
    }
    // With x passed first the result is a heading: stick up gives 0, right 90, left -90. It is
    // recorded even while sliding or clinging, because curDir, and with it the model's tilt, is
    // taken from angle.
    angle = std::atan2(move.x, move.y) * engine::MathUtil::Rad2Deg;
    if (slide || jumpSlide) {
        return;
    }
    if (dead || onWall || jumpFromWall) {
        if (camera_follow) {
            camera_follow->curr_focus = Focus::middle;
        }
        return;
    }
    SetYaw(angle);

    float m = glm::length(move);
    float a;
    if (10.0f * m >= kRunThreshold) {
        a = kRunMagnitude;
    } else {
        speed = speedReference;
        ClearBoostFlag();
        a = kWalkScale * m;
    }
    is_moving = true;
    if (animator) {
        animator->SetFloat("speedWalk", a * kSpeedWalkScale);
    }
    if (camera_follow) {
        camera_follow->curr_focus = FocusFromAngle(angle);
    }

    bool onGround = grounded();
    // On the ground, or while gravity is not the normal one (as in a glide), the stick sets the
    // strength directly. In an ordinary jump the next branch lets a fast run-up be slowed by
    // easing the stick; otherwise the strength is scaled by kAirControl, and tempMagnitude holds
    // that mode until a report on the ground or under another gravity clears it.
    if (onGround || gravity != kGravityNormal) {
        save_magnitude = a;
        tempMagnitude = false;
        if (onGround) {
            if (a >= kDustMagnitude) {
                SetDusts(true, !onWall);
            } else {
                SetDusts(false, false);
            }
        }
    } else if (m < save_magnitude && save_magnitude > kAirControlKeep && !tempMagnitude) {
        save_magnitude = a;
    } else {
        tempMagnitude = true;
        save_magnitude = a * kAirControl;
    }
    SetAnimBool("walk", true);
}

void PlayerController::On_JoystickMoveEnd() {
    ClearBoostFlag();
    SetAnimBool("walk", false);
    speed = speedReference;
    SetDusts(false, false);
    if (camera_follow) {
        camera_follow->curr_focus = Focus::middle;
    }
}

void PlayerController::On_ButtonDown() {
    if (forceJump || jumpSlide) {
        return;
    }
    ClearBoostFlag();
    // Forgetting the last contact lets the same wall be grabbed again after this jump;
    // OnControllerColliderHit ignores repeats of that object.
    last_go_touch.reset();
    if (camera_follow) {
        camera_follow->ClearFollowPlatform();
    }
    Detach();
    gravity = kGravityNormal;
    if (save_magnitude < kMinJumpMagnitude) {
        save_magnitude = kMinJumpMagnitude;
    }
    jump = true;
    // With nitro held the button is its throttle and never jumps.
    if (levelData && levelData->nitro) {
        if (!nitroActivated && nitroScript) {
            nitroScript->UseNitro();
        }
        Fx::Emit(move_nitro, true);
        nitroActivated = true;
        jump = false;
    }
}

void PlayerController::On_ButtonUp() {
    if (nitroActivated) {
        nitroActivated = false;
        Fx::Emit(move_nitro, false);
        if (nitroScript) {
            nitroScript->StopUsingNitro();
        }
    }
    if (isFlying) {
        ResetSpeed();
        gravity = kGravityNormal;
        if (planeurAnim) {
            planeurAnim->SetBool("hide", true);
        }
        if (gliderScript) {
            gliderScript->StopUsingGlider();
        }
        isFlying = false;
    }
}

// ---- Movement step ----

void PlayerController::MovementStep(float dt) {
    // A cannon ride carries the body on its platform.
    if (forceJump || !_controller) {
        return;
    }
    if (dead) {
        // The sink speed is worked out afresh each frame instead of being added up, so at a steady
        // frame rate the body does not accelerate. If kSinkFactor * gravity were 5, a dt of 0.02
        // would give a speed of -0.1 and a drop of 0.002 for the frame.
        moveDirection = glm::vec3(0.0f, -kSinkFactor * gravity * dt, 0.0f);
        save_y = moveDirection.y;
        _controller->Move(moveDirection * dt);
        return;
    }
    if (jumpFromWall) {
        jump = false;
    }
    bool onGround = grounded();
    if (onGround) {
        countJump = 0;
        double_jump = false;
    }
    // A press in the air takes the ground path too while jumps remain. countJump returns to 0 on
    // the ground and on a wall grab, so a character that walked off a ledge still has its full
    // count.
    if (onGround || (jump && countJump < kMaxJumps)) {
        GroundOrJumpPath();
    } else {
        AirPath();
    }

    // Applied after both paths because GroundOrJumpPath rewrites the velocity and AirPath restores
    // the old save_y; set earlier, the bounce would be lost.
    if (jump_on) {
        RandomChangeFive();
        jump_on = false;
        moveDirection.y = jumpSpeed;
    }
    moveDirection.y -= gravity * dt;

    if (slide) {
        // The horizontal part of the slope's normal points downhill. For a normal of (0.6, 0.8, 0)
        // the slide moves at 0.6 * kSlidePush in x and -0.8 * kSlideDown in y. This replaces what
        // the paths and gravity worked out, including the jump from TakeOff.
        const glm::vec3& n = directionSlide;
        if (jump) {
            moveDirection = glm::vec3(kSlidePush * n.x, kSlideJumpUp, kSlidePush * n.z);
            jump = false;
        } else {
            // Down the slope whatever the stick says.
            moveDirection = glm::vec3(kSlidePush * n.x, -kSlideDown * n.y, kSlidePush * n.z);
        }
    } else {
        jump = false;
    }
    save_y = moveDirection.y;

    glm::vec3 displacement = moveDirection * dt;
    // Nitro stretches only this frame's displacement; moveDirection and save_y stay unscaled, so
    // the factor does not compound from frame to frame.
    if (nitroActivated) {
        displacement *= nitroSpeed;
    }
    _controller->Move(displacement);
}

// Serves a grounded frame and a mid-air press alike, hence the separate ground test for landing.
// The velocity is rebuilt with y at 0, so without a fresh stick report a grounded character stops
// at once.
void PlayerController::GroundOrJumpPath() {
    bool onGround = grounded();
    jumpSlide = false;
    // Landing after a jump (walking off a ledge lands without this).
    if (touch_ground && onGround) {
        isFlying = false;
        ResetSpeed();
        FadeGliderToIdle();
        if (gliderScript) {
            gliderScript->StopUsingGlider();
        }
        gravity = kGravityNormal;
        Fx::Play(ground_particles);
        if (activeGrounder) {
            activeGrounder = false;
            if (!grounder_clip.empty()) {
                engine::AudioSystem::PlayClipAtPoint(grounder_clip, transform().position());
            }
            if (grounderScript) {
                grounderScript->DamageAround();
            }
            Fx::Play(particlesGrounder);
            CheckGroundType();
        }
        touch_ground = false;
    }
    if (animator && animator->GetBool("jump") && !forceJump) {
        animator->SetBool("jump", false);
    }
    if (is_moving) {
        is_moving = false;
        moveDirection = transform().rotation() * glm::vec3(0.0f, 0.0f, speed * save_magnitude);
    } else {
        moveDirection = glm::vec3(0.0f);
    }
    if (jump) {
        TakeOff();
    }
}

// Decides what a press does. On the ground with glider or pound held it is a plain jump. In the
// air the glider opens or the pound starts, both from a vertical speed of 0 because the caller has
// just cleared the fall. On a wall it pushes off, and without these power-ups it is a jump counted
// up to kMaxJumps. With glider or pound held countJump is not raised, so the next press in the air
// gets here too.
void PlayerController::TakeOff() {
    bool onGround = grounded();
    bool gliderHeld = levelData && levelData->planeur;
    bool poundHeld = levelData && levelData->grounder;
    touch_ground = true;
    if (slide) {
        jumpSlide = true;
        Fx::Emit(move_particles, false);
        SetAnimBool("slope", false);
        if (glideLoop) {
            glideLoop->Stop();
        }
    }

    if (onGround && (gliderHeld || poundHeld)) {
        countJump = 0;
        moveDirection.y = jumpSpeed;
        if (missions) {
            missions->CountJump();
        }
    } else if (!onGround && gliderHeld && !isFlying) {
        if (gliderScript) {
            gliderScript->UseGlider();
        }
        Fx::Show(planeur, true);
        if (planeurAnim) {
            planeurAnim->CrossFade("Beat_Wing", kFadeBeatWing);
        }
        gravity = kGravityGlide;
        isFlying = true;
    } else if (!onGround && poundHeld) {
        gravity = kGravityPound;
        activeGrounder = true;
        if (grounderScript) {
            grounderScript->UseGrounder();
        }
    } else if (onWall) {
        moveDirection.y = jumpSpeed;
        RandomChangeFive();
        if (missions) {
            missions->CountJump();
        }
    }

    if (onWall || gliderHeld || poundHeld) {
        double_jump = false;
        if (onWall) {
            FinishWallJump();
        }
    } else {
        ++countJump;
        // double_jump still tells of the state before this press: false for the first jump, then
        // set below so that the next one shows the double-jump effects.
        if (double_jump) {
            if (animator) {
                animator->CrossFade("Double_Jump", kFadeDoubleJump);
            }
            Fx::Play(double_jump_particles);
        } else {
            Fx::Play(particlesStartJump);
        }
        RandomChangeFive();
        moveDirection.y = jumpSpeed;
        if (missions && !(levelData && levelData->nitro)) {
            missions->CountJump();
        }
        double_jump = true;
    }
    Fx::Emit(move_particles, false);
    SetAnimBool("jump", true);
}

void PlayerController::FinishWallJump() {
    Fx::Play(jump_wall_particles);
    jumpFromWall = true;
    // Cancelling first gives the new lock its full length; a call still pending from an earlier
    // wall jump would end it too soon.
    CancelInvoke("EnableJumpFromWall");
    Invoke("EnableJumpFromWall", kWallJumpLock);
    OnGround();
    // Away from the wall; the model turns the same way once the lock ends.
    const glm::vec3& n = lastHit.normal;
    angle = std::atan2(n.x, n.z) * engine::MathUtil::Rad2Deg;
    SetYaw(angle);
    moveDirection += n * jumpSpeed * kWallPushFactor;
    Fx::Emit(particlesMaxRange, false);
}

void PlayerController::AirPath() {
    // Without a fresh stick report the character keeps its velocity.
    if (!is_moving) {
        return;
    }
    if (isFlying) {
        speed = speedReference * gliderSpeed * (boost ? kBoostFactor : 1.0f);
        save_magnitude = kGlideMagnitude;
    }
    // The vertical speed comes from the last step's save_y, so steering changes only the
    // horizontal part and the rise or fall goes on unbroken.
    moveDirection = transform().rotation() * glm::vec3(0.0f, save_y, speed * save_magnitude);
    is_moving = false;
}

// Never the same sound twice in a row.
void PlayerController::RandomChangeFive() {
    // lastClip starts at -1, so the first draw is free. The loop can end only if at least two
    // values can be drawn. The size test below keeps a shorter sound list silent instead of
    // reading past its end.
    int clip = engine::Random::Range(0, kJumpSoundCount);
    while (clip == lastClip) {
        clip = engine::Random::Range(0, kJumpSoundCount);
    }
    lastClip = clip;
    if (clip < static_cast<int>(randomClip.size()) && randomClip[clip]) {
        randomClip[clip]->Play();
    }
}

// ---- Speed factors and power-ups ----

void PlayerController::SpeedBoost() {
    speedReference = kSpeedBoosted;
    Fx::Show(particlesSpeed, true);
}

void PlayerController::BoostGroundSpeed() {
    // Drops the pending end so that a second strip lasts its full kStripDuration from now.
    CancelInvoke("CancelYellowBoost");
    boost = true;
    yellowBoost = true;
    speed = speedReference * kStripFactor;
    Fx::Play(boostYellow_particles);
    Fx::Play(speedCameraParticles);
    Invoke("CancelYellowBoost", kStripDuration);
}

void PlayerController::CancelYellowBoost() {
    // If boost is still set, no walk, stick release or button press has ended the run, and it goes
    // on at the after-strip factor. With the flag gone, speed returns to speedReference.
    if (boost) {
        speed = speedReference * kStripAfterFactor;
    } else {
        ResetSpeed();
    }
    yellowBoost = false;
}

void PlayerController::ResetSpeed() {
    if (boost) {
        speed = speedReference * kBoostFactor;
        Fx::Play(speedCameraParticles);
    } else {
        speed = speedReference;
        Fx::Stop(speedCameraParticles);
    }
}

void PlayerController::StopUsingGlider() {
    isFlying = false;
    ResetSpeed();
    // The fade has to come before hiding, because FadeGliderToIdle skips an animator that is not
    // active.
    FadeGliderToIdle();
    Fx::Show(planeur, false);
    if (gliderScript) {
        gliderScript->StopUsingGlider();
    }
    gravity = kGravityNormal;
    // Cleared so that the next ground contact is not handled as the landing of a jump, with its
    // particles and glider stop.
    touch_ground = false;
}

// The glider model is hidden whenever it is not held: its animator then has nothing to fade.
void PlayerController::FadeGliderToIdle() {
    if (planeurAnim && planeurAnim->isActiveAndEnabled()) {
        planeurAnim->CrossFade("Idle", kFadeGliderIdle);
    }
}

void PlayerController::StopUsingNitro() {
    ResetSpeed();
    nitroActivated = false;
    Fx::Emit(move_nitro, false);
    if (nitroScript) {
        nitroScript->StopUsingNitro();
    }
}

void PlayerController::SeagullOn() {
    Fx::Show(planeur, true);
    if (planeurAnim) {
        planeurAnim->Play("Open_Wing");
    }
}

// ---- Forced moves ----

void PlayerController::jump_on_enemy() {
    // Stays pending until a step gets far enough to use it; a cannon ride or death holds it back.
    jump_on = true;
}

void PlayerController::ForceJump(glm::vec3 posCloud, engine::GameObject* parentCloud) {
    if (camera_follow) {
        camera_follow->perfectFollow = true;
    }
    forceJump = true;
    SetAnimBool("jump", false);
    if (animator) {
        animator->Play("idle");
    }
    transform().SetPosition(posCloud);
    moveDirection = glm::vec3(0.0f);
    Fx::Play(speedCanonParticles);
    Fx::Play(canon_tirlo_particles);
    if (parentCloud) {
        transform().SetParent(&parentCloud->transform(), true);
    }
}

void PlayerController::StopForceJump() {
    if (!forceJump) {
        return;
    }
    if (camera_follow) {
        camera_follow->perfectFollow = false;
    }
    // The cloud remains the parent here; a button press or a new contact with something that is
    // not a platform detaches the character.
    forceJump = false;
    Fx::Stop(speedCanonParticles);
    Fx::Stop(canon_tirlo_particles);
}

void PlayerController::ForceTeleport(glm::vec3 destination, glm::vec3 destCam) {
    save_magnitude = 0.0f;
    moveDirection = glm::vec3(0.0f);
    transform().SetPosition(destination);
    if (camera_follow) {
        camera_follow->ChangeCameraPosition(destCam);
    }
}

}  // namespace game
