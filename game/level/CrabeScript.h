#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/view/Material.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class EventLevelScript;
class LevelDataScript;
class MissionsLevelScript;
class PlayerController;

// The walking enemy: idles until the player comes near, chases, hurts from the side, dies when
// stomped, and can be a boss that takes three hits.
class CrabeScript : public engine::Component {
public:
    enum class state { idle = 0, walk = 1, attack = 2, die = 3 };

    engine::Ref<engine::Animator> animator;
    // Shown while asleep, and restored on waking.
    engine::ShadingKind shaderGrey = engine::ShadingKind::Grey;
    engine::ShadingKind normalShader = engine::ShadingKind::Normal;
    engine::Ref<engine::MeshRenderer> rend;
    engine::Ref<engine::ParticleSystem> sleep_particles;
    // The death sequence has started.
    bool die = false;
    engine::Ref<PlayerController> player;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<MissionsLevelScript> missions;
    // Units per second.
    float speed = 5.0f;
    float distance_detection = 8.0f;
    float distance_stop_follow = 15.0f;
    // Turn rate factor of the chase.
    float damping = 6.0f;
    // Prefabs spawned at death: the burst and the gold pop-up.
    std::string die_particles;
    std::string goldCanvas;
    engine::Ref<engine::ParticleSystem> move_particles;
    state curr_state = state::idle;
    // Told of this crab's death; may be absent.
    engine::Ref<EventLevelScript> eventLevel;
    // One is picked at random on death and on each boss hit.
    std::vector<std::string> clipDie;
    engine::Ref<engine::AudioSource> surpriseSounds;
    bool boss = false;
    // Shown where a boss is hit.
    engine::Ref<engine::ParticleSystem> particleHit;
    // Hidden when the crab dies.
    engine::Ref<engine::GameObject> magnet;
    // Asleep.
    bool disabled = false;
    int countBoss = 0;
    // The short pause after noticing the player.
    bool surprised = false;
    engine::Ref<LevelDataScript> levelData;
    engine::Ref<engine::Collider> myCollider;
    engine::Ref<engine::Rigidbody> myRigidbody;
    // From the crab to the player, refreshed every physics step.
    glm::vec3 distancePlayer{0.0f};
    // No player in the level: the crab stays idle.
    bool debug = false;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Killed by a stomp.
    void Die();
    // Killed by the ground-pound blast.
    void DieBonus();
    // Killed by a hazard.
    void DieFromElement();
    // The sleep boost's protocol.
    void DisableEnemy();
    void EnableEnemy();
    // Sent by a neighbour that has just hurt the player.
    void PartyAllNight();

private:
    // What killed or hit the crab: each reports its own kind of kill.
    enum class Cause { stomp, blast, element };

    engine::Routine EndSurprise();
    engine::Routine DeathSequence();
    engine::Routine VictoryDance();
    void HitBoss(const glm::vec3& target, Cause cause);
    void Kill(Cause cause);
    void StopChase();
    void SetAttack(bool value);
    void PlayDieClip();

    // Filled by the victory dance's overlap, kept to spare an allocation per dance.
    std::vector<engine::Collider*> neighbours_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::CrabeScript::state> {
    static constexpr std::array names{"idle", "walk", "attack", "die"};
};
