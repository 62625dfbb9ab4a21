#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>

namespace engine {
class Camera;
class CharacterController;
class GameObject;
}  // namespace engine

namespace game {

// The level camera on "Main Camera": follows "Tirlo" with a look-ahead towards the stick, a
// vertical follow that depends on the ground and the screen, and the set-ups of camera zones.
class CameraFollowScript : public engine::Component {
public:
    // Look-ahead direction, written by the player controller.
    enum class focus { middle, left, right, top, down, down_left, down_right, top_left, top_right };
    // Camera set-ups chosen by camera zones.
    enum class cam_modifier { front, side, _2d, slide };
    // Follow mode forced by a moving platform; only none and right are ever set.
    enum class plat_mod { none, right, left, up, down, front, back };

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::CharacterController> player_controller;
    engine::Ref<engine::Camera> my_camera;
    float smoothTime = 0.3f;
    // Recomputed every frame from the grounded state and the screen position.
    float smoothTime_y = 1.0f;
    // Side views: the depth is held near z_max instead of following.
    bool zmax_enabled = false;
    float xVelocity = 0.0f;
    float yVelocity = 0.0f;
    float zVelocity = 0.0f;
    float z_max = 0.0f;
    bool follow_y = true;
    float offset_z_side = 0.0f;
    // Where the last camera zone entered stands.
    glm::vec3 save_last_pos_mod{0.0f};
    glm::quat to_rot{1.0f, 0.0f, 0.0f, 0.0f};
    float speed_rot = 3.0f;
    // How fast offset_y approaches new_offset_y.
    float speed_rot_2d = 3.0f;
    float offset_y = 9.0f;
    float new_offset_y = 9.0f;
    float offset_z = -11.0f;
    // Look-ahead distance.
    float offset_cam = 3.0f;
    // Rigid follow during a cannon ride.
    bool perfectFollow = false;
    // The camera holds still for a moment after being placed.
    bool tempStatic = false;
    float newPosition_x = 0.0f;
    float newPosition_y = 0.0f;
    float newPosition_z = 0.0f;
    focus curr_focus = focus::middle;
    plat_mod curr_plat = plat_mod::none;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // A camera zone was entered: its set-up, its side-view depth and its position.
    void change_camera(cam_modifier mod, float zmax, glm::vec3 pos_mod);
    // Places the camera at once (a teleport) and holds it there briefly.
    void ChangeCameraPosition(glm::vec3 newPosition);
    void CancelStatic();
    // The player landed on a "Platform" object of that name.
    void ForceFolllowPlatform(std::string dir);
    void ClearFollowPlatform();

private:
    void FindTarget();
    // 0 at the bottom of the view, 1 at the top; the middle without a camera.
    float TargetViewportHeight(const glm::vec3& targetPosition) const;
    void FollowHorizontally(const glm::vec3& camera, const glm::vec3& targetPosition, float dt);
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::CameraFollowScript::focus> {
    static constexpr std::array names{"middle",    "left",       "right",    "top",      "down",
                                      "down_left", "down_right", "top_left", "top_right"};
};

template <>
struct EnumNames<game::CameraFollowScript::cam_modifier> {
    static constexpr std::array names{"front", "side", "_2d", "slide"};
};

template <>
struct EnumNames<game::CameraFollowScript::plat_mod> {
    static constexpr std::array names{"none", "right", "left", "up", "down", "front", "back"};
};

}  // namespace engine
