#include "game/core/CameraFollowScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/view/Camera.h"

#include <cstddef>

namespace game {

namespace {

using engine::MathUtil;
using Focus = CameraFollowScript::focus;
using Mod = CameraFollowScript::cam_modifier;

// How long the camera holds still after a teleport placed it.
constexpr double kStaticAfterPlacing = 0.1;
// Below this speed (units/s) the camera centres on the character whatever the stick says.
constexpr float kLookAheadSpeed = 3.0f;
// Vertical smoothing times: standing, near the top or bottom edge of the view, otherwise.
constexpr float kSmoothYGrounded = 0.4f;
constexpr float kSmoothYNearEdge = 0.2f;
constexpr float kSmoothYFree = 0.8f;
constexpr float kViewTopEdge = 0.9f;
constexpr float kViewBottomEdge = 0.2f;
// In side views the depth leans this much per unit of depth travelled since the zone.
constexpr float kSideDepthLean = 0.7f;

// One row of the look-ahead table. The free view shifts x by half the look-ahead and moves the
// depth; side views (depth held) shift x by the whole look-ahead.
struct FocusRow {
    float xFree;    // times offset_cam
    float zCam;     // times offset_cam
    float zConst;   // added to the depth
    float xSide;    // times offset_cam
    bool diagonal;  // side views reach the full shift in two smoothing steps
};

constexpr std::array<FocusRow, 9> kFocusRows{{
    {0.0f, 0.0f, 0.0f, 0.0f, false},    // middle
    {-0.5f, 0.0f, 0.0f, -1.0f, false},  // left
    {0.5f, 0.0f, 0.0f, 1.0f, false},    // right
    {0.0f, 1.0f, -3.0f, 0.0f, false},   // top
    {0.0f, -1.0f, 0.0f, 0.0f, false},   // down
    {-0.5f, -1.0f, 0.0f, -1.0f, true},  // down_left
    {0.5f, -1.0f, 0.0f, 1.0f, true},    // down_right
    {-0.5f, 1.0f, -5.0f, -1.0f, true},  // top_left
    {0.5f, 1.0f, -5.0f, 1.0f, true},    // top_right
}};

// One camera set-up; a negative speed keeps the current one.
struct SetUp {
    float speedRot2d;
    float offsetY;
    bool holdDepth;
    float pitch;
};

constexpr std::array<SetUp, 4> kSetUps{{
    {-1.0f, 8.0f, false, 30.0f},  // front
    {1.0f, 11.0f, true, 46.0f},   // side
    {12.0f, 3.0f, true, 0.0f},    // _2d
    {1.0f, 4.46f, true, 46.0f},   // slide
}};

}  // namespace

void CameraFollowScript::Awake() {
    FindTarget();
    if (!my_camera) {
        my_camera = GetComponent<engine::Camera>();
    }
    to_rot = transform().rotation();
    new_offset_y = offset_y;
    // A component the follow leaves alone in a frame keeps its last value: start from here.
    glm::vec3 p = transform().position();
    newPosition_x = p.x;
    newPosition_y = p.y;
    newPosition_z = p.z;
}

void CameraFollowScript::Start() {
    // The character may have joined the world after the camera.
    if (!target) {
        FindTarget();
    }
}

void CameraFollowScript::FindTarget() {
    if (!target) {
        target = engine::GameObject::Find("Tirlo");
    }
    if (target && !player_controller) {
        player_controller = target->GetComponent<engine::CharacterController>();
    }
}

float CameraFollowScript::TargetViewportHeight(const glm::vec3& targetPosition) const {
    if (!my_camera) {
        return 0.5f;
    }
    return my_camera->WorldToViewportPoint(targetPosition).y;
}

void CameraFollowScript::LateUpdate() {
    if (tempStatic || !target) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const glm::vec3 t = target->transform().position();
    const glm::vec3 camera = transform().position();
    const float v = TargetViewportHeight(t);

    if (perfectFollow) {
        transform().SetPosition({t.x, t.y + offset_y, t.z + offset_z});
        return;
    }

    const bool grounded = player_controller && player_controller->isGrounded();
    if (grounded) {
        follow_y = true;
        smoothTime_y = kSmoothYGrounded;
    } else if (v > kViewTopEdge || v < kViewBottomEdge) {
        follow_y = true;
        smoothTime_y = kSmoothYNearEdge;
    } else {
        smoothTime_y = kSmoothYFree;
    }

    FollowHorizontally(camera, t, dt);

    if (follow_y) {
        newPosition_y = MathUtil::SmoothDamp(camera.y, t.y + offset_y, yVelocity, smoothTime_y, dt);
    }
    if (zmax_enabled) {
        offset_z_side = (t.z - save_last_pos_mod.z) * kSideDepthLean;
        newPosition_z =
            MathUtil::SmoothDamp(camera.z, z_max + offset_z_side, zVelocity, smoothTime, dt);
    }

    transform().SetPosition({newPosition_x, newPosition_y, newPosition_z});
    transform().SetRotation(MathUtil::Slerp(transform().rotation(), to_rot, speed_rot * dt));
    offset_y = MathUtil::Lerp(offset_y, new_offset_y, speed_rot_2d * dt);
}

void CameraFollowScript::FollowHorizontally(const glm::vec3& camera, const glm::vec3& t, float dt) {
    Focus row;
    if (curr_plat == plat_mod::right) {
        row = Focus::right;
    } else if (curr_plat == plat_mod::none) {
        const float speed = player_controller ? glm::length(player_controller->velocity()) : 0.0f;
        row = speed < kLookAheadSpeed ? Focus::middle : curr_focus;
    } else {
        return;
    }
    const FocusRow& r = kFocusRows[static_cast<std::size_t>(row)];
    if (!zmax_enabled) {
        newPosition_x =
            MathUtil::SmoothDamp(camera.x, t.x + r.xFree * offset_cam, xVelocity, smoothTime, dt);
        const float z = t.z + offset_z + r.zCam * offset_cam + r.zConst;
        newPosition_z = MathUtil::SmoothDamp(camera.z, z, zVelocity, smoothTime, dt);
        return;
    }
    if (r.diagonal) {
        // Both steps start from where the camera stands and both advance the one velocity,
        // so a diagonal look-ahead builds up faster than a straight one.
        newPosition_x = MathUtil::SmoothDamp(camera.x, t.x + 0.5f * r.xSide * offset_cam, xVelocity,
                                             smoothTime, dt);
    }
    newPosition_x =
        MathUtil::SmoothDamp(camera.x, t.x + r.xSide * offset_cam, xVelocity, smoothTime, dt);
}

void CameraFollowScript::change_camera(cam_modifier mod, float zmax, glm::vec3 pos_mod) {
    save_last_pos_mod = pos_mod;
    const auto index = static_cast<std::size_t>(mod);
    if (index >= kSetUps.size()) {
        return;
    }
    const SetUp& s = kSetUps[index];
    if (s.speedRot2d >= 0.0f) {
        speed_rot_2d = s.speedRot2d;
    }
    new_offset_y = s.offsetY;
    zmax_enabled = s.holdDepth;
    if (s.holdDepth) {
        z_max = zmax;
    }
    to_rot = MathUtil::Euler(s.pitch, 0.0f, 0.0f);
}

void CameraFollowScript::ChangeCameraPosition(glm::vec3 newPosition) {
    transform().SetPosition(newPosition);
    tempStatic = true;
    CancelInvoke("CancelStatic");
    Invoke("CancelStatic", kStaticAfterPlacing);
}

void CameraFollowScript::CancelStatic() {
    tempStatic = false;
}

void CameraFollowScript::ForceFolllowPlatform(std::string dir) {
    // Platforms name the side they carry the player to; only "right" exists in the levels.
    if (dir == "right") {
        curr_plat = plat_mod::right;
    } else {
        engine::Log::Info("bad name rename me");
    }
}

void CameraFollowScript::ClearFollowPlatform() {
    curr_plat = plat_mod::none;
}

}  // namespace game
