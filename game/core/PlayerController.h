#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
class GameObject;
class GreyScreenEffect;
class MeshRenderer;
class ParticleSystem;
struct RaycastHit;
}  // namespace engine

namespace game {

class BoostScript;
class CameraFollowScript;
class GliderScript;
class GrounderScript;
class LevelDataScript;
class MissionsLevelScript;
class NitroScript;
class ShieldPlayerScript;
class TeleportDarknessScript;

// The wall contact that started a cling: what was touched and the contact normal.
struct PlayerWallContact {
    engine::Ref<engine::GameObject> gameObject;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};

// Steers the player character "Tirlo" on its capsule mover: joystick and jump button, the
// movement step of every frame, contacts with walls, slopes and platforms, hits, death and the
// ways back. The body stays upright; only the model `tirlo` tilts to the ground.
class PlayerController : public engine::Component {
public:
    using Particles = engine::Ref<engine::ParticleSystem>;

    Particles speedCameraParticles;
    Particles speedCanonParticles;
    engine::Ref<engine::CharacterController> _controller;
    glm::vec3 moveDirection{0.0f};
    bool jump = false;
    bool is_moving = false;
    float save_y = 0.0f;
    engine::Ref<engine::GameObject> respawn;
    engine::Ref<CameraFollowScript> camera_follow;
    engine::Ref<engine::GreyScreenEffect> grayscale;
    bool double_jump = false;
    bool touch_ground = false;
    float save_magnitude = 0.0f;
    bool jump_on = false;
    float angle = 0.0f;
    bool onWall = false;
    PlayerWallContact lastHit;
    bool jumpFromWall = false;
    bool boost = false;
    bool yellowBoost = false;
    engine::Ref<LevelDataScript> levelData;
    bool slide = false;
    glm::vec3 directionSlide{0.0f};
    engine::Ref<engine::Animator> planeurAnim;
    engine::Ref<GliderScript> gliderScript;
    engine::Ref<GrounderScript> grounderScript;
    engine::Ref<NitroScript> nitroScript;
    bool tempMagnitude = false;
    bool forceJump = false;
    engine::Ref<MissionsLevelScript> missions;
    float curDir = 0.0f;
    glm::vec3 curNormal{0.0f, 1.0f, 0.0f};
    bool isFlying = false;
    bool jumpSlide = false;
    bool activeGrounder = false;
    bool nitroActivated = false;
    engine::Ref<TeleportDarknessScript> teleporter;
    engine::Ref<ShieldPlayerScript> shieldScript;
    bool invulnerable = false;
    int countInvu = 0;
    float speedReference = 1.0f;
    engine::Ref<BoostScript> boostScript;
    int countJump = 0;
    int lastClip = -1;
    bool dead = false;
    engine::Ref<engine::GameObject> last_go_touch;

    // Scene values.
    // The five jump sounds.
    std::vector<engine::Ref<engine::AudioSource>> randomClip;
    // Clips played at the character's position.
    std::string die_clip;
    std::string grounder_clip;
    Particles move_particles;
    Particles move_nitro;
    Particles particlesMaxRange;
    Particles double_jump_particles;
    Particles ground_particles;
    Particles wall_particles;
    Particles boostYellow_particles;
    Particles jump_wall_particles;
    Particles canon_tirlo_particles;
    Particles particlesGrounder;
    Particles particlesStartJump;
    engine::Ref<engine::GameObject> particlesSpeed;
    engine::Ref<engine::GameObject> planeur;
    float speed = 10.0f;
    float jumpSpeed = 10.0f;
    float gravity = 5.0f;
    float speedTilt = 1.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> tirlo;
    engine::Ref<engine::MeshRenderer> meshBody;
    engine::Ref<engine::AudioSource> glideLoop;
    Particles particlesRez;
    float gliderSpeed = 0.0f;
    float nitroSpeed = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    // Input, bound to the touch joystick and the jump button.
    void On_JoystickMove(glm::vec2 move);
    void On_JoystickMoveEnd();
    void On_ButtonDown();
    void On_ButtonUp();

    // Speed factors.
    void SpeedBoost();
    void BoostGroundSpeed();
    void CancelYellowBoost();
    void ResetSpeed();

    // Power-ups.
    void StopUsingGlider();
    void StopUsingNitro();
    void SeagullOn();

    // Forced moves.
    void jump_on_enemy();
    void ForceJump(glm::vec3 posCloud, engine::GameObject* parentCloud);
    void StopForceJump();
    void ForceTeleport(glm::vec3 destination, glm::vec3 destCam);

    // Contacts, walls and slopes.
    void OnGround();
    void EnableJumpFromWall();
    void RotationOnWall();
    void CheckGroundType();
    void CancelCamMod();

    // Hits, death and the ways back.
    bool CheckHit() const;
    void hit(bool decor, const std::string& id_element);
    void ForceHit(const std::string& id_element);
    void ForceRez(glm::vec3 pos);
    void LateDeadOnly();
    void ResetFromPause();
    void respawn_active(engine::GameObject* new_respawn);
    // By name, for scene bindings: the active object of that name or path; an unknown name
    // keeps the current point.
    void respawn_active(const std::string& new_respawn);

private:
    void FindPartners();
    void MovementStep(float dt);
    void GroundOrJumpPath();
    void TakeOff();
    void FinishWallJump();
    void AirPath();
    void GroundProbe(float dt);
    void WallCheck();
    void StartSlide(const engine::RaycastHit& hit);
    void StopSlide();
    void TiltModel(const glm::vec3& groundNormal, float dt);
    void ClearBoostFlag();
    void StopGlide();
    void FadeGliderToIdle();
    void SetYaw(float degrees);
    void SetDusts(bool running, bool fullSpeed);
    void RandomChangeFive();
    void Die(const std::string& id_element);
    void DropPowerUps();
    void Rez(glm::vec3 pos);
    engine::Routine Blink();
    bool grounded() const;
    bool CannonRide() const;
    void Detach();
    void SetAnimBool(const char* name, bool value);
};

}  // namespace game
