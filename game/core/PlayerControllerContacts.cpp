// PlayerController: contacts, walls, slopes and the tilt of the model.
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "game/core/CameraFollowScript.h"
#include "game/core/GameLayers.h"
#include "game/core/PlayerController.h"
#include "game/core/PlayerEffects.h"
#include "game/core/PlayerTuning.h"
#include "game/level/BoxScript.h"
#include "game/powerups/GliderScript.h"

#include <cmath>

namespace game {

using namespace player;
using Fx = PlayerEffects;
using Focus = CameraFollowScript::focus;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// The shortest rotation that turns `from` onto `to` (both unit length).
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    // Near both ends the cross product is almost zero and cannot be normalized, so they are
    // handled apart; the half turn uses the x axis, which is at right angles to the kUp passed in.
    // From up to (0.6, 0.8, 0), d is 0.8 and the turn is about 36.9 degrees around -z.
    float d = glm::dot(from, to);
    if (d >= 1.0f - 1e-7f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (d <= -1.0f + 1e-7f) {
        return engine::MathUtil::AngleAxis(180.0f, glm::vec3(1.0f, 0.0f, 0.0f));
    }
    glm::vec3 axis = glm::normalize(glm::cross(from, to));
    return glm::angleAxis(std::acos(d), axis);
}

}  // namespace

void PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    engine::GameObject* other = hit.gameObject;
    // Only the first contact with an object counts, until another one is touched or the
    // button pressed: a wall let go of is not grabbed again at once.
    if (!other || last_go_touch.get() == other) {
        return;
    }
    last_go_touch = other;
    // A new contact ends the wall-jump lock ahead of its timer, so a press works at once on the
    // next wall.
    jumpFromWall = false;

    // Nearest integer, halves to even: a normal tilted up to y = 0.5 still counts as a wall.
    int r = engine::MathUtil::RoundToInt(hit.normal.y);
    bool onGround = grounded();
    if (!onGround && r == 0 && !onWall && other->layer() == kLayerWall) {
        isFlying = false;
        FadeGliderToIdle();
        if (gliderScript) {
            gliderScript->StopUsingGlider();
        }
        ResetSpeed();
        onWall = true;
        lastHit.gameObject = other;
        lastHit.normal = hit.normal;
        lastHit.point = hit.point;
        countJump = 0;
        // The old speed is dropped so that the cling starts at rest under kGravityWall.
        moveDirection = glm::vec3(0.0f);
        gravity = kGravityWall;
        SetAnimBool("wall", true);
        Fx::Emit(wall_particles, true);
        RotationOnWall();
        double_jump = false;
    } else if (!onGround && hit.normal.y == -1.0f) {
        // The head hit a ceiling: drop at once.
        gravity = kGravityCeiling;
    } else if (onWall && r != 0) {
        OnGround();
    }

    if (other->CompareTag("Platform")) {
        // As a child the character is carried along by the platform; the test avoids repeating the
        // attachment and the camera switch.
        if (transform().parent() != &other->transform()) {
            transform().SetParent(&other->transform(), true);
            if (camera_follow) {
                camera_follow->ForceFolllowPlatform(other->name());
            }
        }
    } else {
        Detach();
    }
}

// Ends a wall cling in general, not only on landing: WallCheck calls it when the wall runs out and
// FinishWallJump when the character pushes off.
void PlayerController::OnGround() {
    Fx::Emit(wall_particles, false);
    SetAnimBool("wall", false);
    onWall = false;
    gravity = kGravityNormal;
}

void PlayerController::EnableJumpFromWall() {
    jumpFromWall = false;
}

void PlayerController::RotationOnWall() {
    const glm::vec3& n = lastHit.normal;
    // The normal is negated so that the body faces the wall; the forward ray in WallCheck would
    // miss it otherwise.
    SetYaw(std::atan2(-n.x, -n.z) * engine::MathUtil::Rad2Deg);
}

void PlayerController::CheckGroundType() {
    // The mask limits the ray to the crate layer, so a landing pound breaks only a box straight
    // below.
    auto hit = engine::Physics::Raycast(transform().position(), -transform().up(), kProbeLength,
                                        1u << kLayerCrate);
    if (hit && hit->gameObject) {
        if (auto* box = hit->gameObject->GetComponent<BoxScript>()) {
            box->Explode();
        }
    }
}

void PlayerController::CancelCamMod() {
    if (camera_follow) {
        camera_follow->ClearFollowPlatform();
    }
}

void PlayerController::FixedUpdate() {
    if (onWall) {
        WallCheck();
    }
}

void PlayerController::WallCheck() {
    curDir = angle;
    if (!engine::Physics::Raycast(transform().position(), transform().forward(),
                                  kWallProbeLength)) {
        OnGround();
    }
}

void PlayerController::LateUpdate() {
    GroundProbe(engine::Time::deltaTime());
}

void PlayerController::GroundProbe(float dt) {
    if (forceJump || onWall || jumpFromWall) {
        return;
    }
    curDir = angle;
    auto hit = engine::Physics::Raycast(transform().position(), -transform().up(), kProbeLength);
    // With nothing in reach, both the slide and the tilt stay as they were.
    if (!hit) {
        return;
    }
    // Measured from straight down, so flat ground is 180 degrees and a 45-degree slope 135: a
    // smaller angle means a steeper slope.
    bool steep = engine::MathUtil::Angle(hit->normal, kDown) <= kSlideMaxAngleToDown;
    if (grounded() && steep && hit->gameObject && hit->gameObject->layer() == kLayerSlope) {
        StartSlide(*hit);
    } else if (slide) {
        StopSlide();
    }
    // A trigger under the character may start or stop a slide but never tilts the model.
    if (hit->collider && hit->collider->isTrigger) {
        return;
    }
    TiltModel(hit->normal, dt);
}

// Runs again each frame on the slope, so the direction follows a bending surface; that is why the
// loop sound is started only when it is not already playing.
void PlayerController::StartSlide(const engine::RaycastHit& hit) {
    slide = true;
    directionSlide = hit.normal;
    if (camera_follow) {
        camera_follow->curr_focus = hit.normal.x > 0.0f ? Focus::right : Focus::left;
    }
    SetAnimBool("slope", true);
    if (glideLoop && !glideLoop->isPlaying()) {
        glideLoop->Play();
    }
    SetDusts(true, true);
}

void PlayerController::StopSlide() {
    Fx::Emit(move_particles, false);
    SetAnimBool("slope", false);
    if (glideLoop) {
        glideLoop->Stop();
    }
    slide = false;
}

void PlayerController::TiltModel(const glm::vec3& groundNormal, float dt) {
    // Clamped so that a long frame lands on the ground normal instead of overshooting it. With
    // speedTilt 1 and dt 0.02, curNormal covers 2 percent of the remaining gap.
    float t = engine::MathUtil::Clamp01(speedTilt * dt);
    curNormal += (groundNormal - curNormal) * t;
    glm::quat yaw = engine::MathUtil::Euler(0.0f, curDir, 0.0f);
    // Yaw is applied first and the tilt after it, so the lean follows the ground whichever way the
    // model faces. curNormal is a blend and may be shorter than unit length, hence the
    // normalizing.
    glm::quat q = FromToRotation(kUp, engine::MathUtil::Normalized(curNormal)) * yaw;
    // On level ground the model keeps its pose relative to the body.
    if (q.x != 0.0f && tirlo) {
        tirlo->transform().SetRotation(q);
    }
}

}  // namespace game
