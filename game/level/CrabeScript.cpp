/*
 * Drives an enemy through the states in curr_state. FixedUpdate notices the player, waits out the
 * surprise, then moves and turns the crab, while OnTriggerEnter tells a stomp from a hit on the
 * player. Stomps, blasts and hazards end in Kill, for a boss by way of HitBoss. Kill reports the
 * death and sets the die state; Update then sees that state and starts DeathSequence, which spawns
 * the effects, pays the gold and hides the object.
 */
#include "game/level/CrabeScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/EffectSpawner.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/EventLevelScript.h"
#include "game/core/GameLayers.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/progress/MissionsLevelScript.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kSurprise = 0.25f;
// A player whose origin is up to this far below the crab's still lands on it.
constexpr float kStompMargin = 0.1f;
constexpr float kDanceDelay = 0.3f;
constexpr float kDanceRadius = 20.0f;
constexpr float kFade = 0.3f;
constexpr float kDeathBurstDelay = 0.3f;
constexpr float kDeathVanishDelay = 0.5f;
const glm::vec3 kBurstOffset{0.0f, 0.5f, 0.0f};
const glm::vec3 kGoldOffset{0.5f, 0.5f, 0.0f};
// A boss dies at this hit.
constexpr int kBossHits = 3;

// The chase calls this every physics step, so an effect that is already playing is left to run
// rather than started again.
void Show(const engine::Ref<engine::ParticleSystem>& fx, bool on) {
    if (!fx) {
        return;
    }
    if (on) {
        if (!fx->isPlaying()) {
            fx->Play();
        }
    } else {
        fx->Stop();
    }
}

}  // namespace

void CrabeScript::Awake() {
    if (engine::GameObject* tirlo = engine::GameObject::Find("Tirlo")) {
        player = tirlo->GetComponent<PlayerController>();
    }
    // Without a player FixedUpdate has nothing to measure against, so this flag switches the chase
    // off.
    debug = !player;
    if (engine::GameObject* o = engine::GameObject::Find("LevelData")) {
        levelData = o->GetComponent<LevelDataScript>();
    }
    if (engine::GameObject* o = engine::GameObject::Find("Missions")) {
        missions = o->GetComponent<MissionsLevelScript>();
    }
    // The solid collider goes off at death; the trigger volume beside it stays.
    for (const auto& component : gameObject().components()) {
        auto* collider = dynamic_cast<engine::Collider*>(component.get());
        if (collider && !collider->isTrigger) {
            myCollider = collider;
            break;
        }
    }
    myRigidbody = GetComponent<engine::Rigidbody>();
    if (!rb) {
        rb = myRigidbody;
    }
}

void CrabeScript::FixedUpdate() {
    if (debug || curr_state == state::die || !player || player->dead) {
        return;
    }
    engine::Transform& self = transform();
    const glm::vec3 position = self.position();
    const glm::vec3 playerPosition = player->transform().position();
    distancePlayer = playerPosition - position;
    const float distance = glm::length(distancePlayer);
    // Two distances keep the crab from flickering between idle and attack. With the defaults, a
    // player 10 units away is ignored by an idle crab, which needs less than 8, but is still
    // chased by an attacking one, which gives up beyond 15.
    if (distance >= distance_detection && curr_state != state::attack) {
        return;
    }
    Show(move_particles, true);
    if (curr_state != state::attack) {
        curr_state = state::attack;
        surprised = true;
        if (surpriseSounds) {
            surpriseSounds->Play();
        }
        StartRoutine(EndSurprise());
    }
    SetAttack(true);
    // Turn towards the player as seen at the crab's own height.
    const glm::vec3 facing(playerPosition.x, position.y, playerPosition.z);
    // During the surprise the attack animation is on, but the crab neither moves nor turns until
    // EndSurprise clears the flag.
    if (surprised) {
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    // It walks along its own forward direction, not straight at the player, so it curves round as
    // the turn below catches up.
    const glm::vec3 next = position + self.forward() * speed * dt;
    if (rb) {
        rb->MovePosition(next);
    } else {
        self.SetPosition(next);
    }
    if (distance > distance_stop_follow) {
        StopChase();
    }
    const glm::vec3 look = facing - position;
    // With the player straight above or below, the flattened direction is almost zero and gives no
    // heading to turn to.
    if (glm::length(look) > 1e-4f) {
        // Each step covers a share of the remaining angle: at a step of 0.02 s and a damping of 6
        // that is 0.12, so the turn slows as it nears its goal.
        const glm::quat turned = engine::MathUtil::Slerp(
            self.rotation(), engine::MathUtil::LookRotation(look), dt * damping);
        if (rb) {
            rb->MoveRotation(turned);
        } else {
            self.SetRotation(turned);
        }
    }
}

void CrabeScript::Update() {
    if (die) {
        return;
    }
    if (curr_state == state::die) {
        Show(move_particles, false);
        // curr_state stays at die from here on, so this flag is what keeps the sequence from
        // starting again on the next frame.
        die = true;
        if (animator) {
            animator->SetBool("die", true);
        }
        StartRoutine(DeathSequence());
    } else if (curr_state != state::idle && player && player->dead) {
        StopChase();
    }
}

void CrabeScript::OnTriggerEnter(engine::Collider& other) {
    // Asleep or off screen, it neither hurts nor dies.
    if (!enabled() || curr_state == state::die || !other.CompareTag("Player")) {
        return;
    }
    PlayerController* target = other.GetComponent<PlayerController>();
    if (!target) {
        target = player.get();
    }
    const glm::vec3 playerPosition = other.transform().position();
    // Heights alone decide. With the crab at 1.0, a player at 0.95 stomps it, since 1.0 is below
    // 1.05, while a player at 0.85 goes on to the hit check.
    if (transform().position().y < playerPosition.y + kStompMargin) {
        if (boss) {
            HitBoss(playerPosition, Cause::stomp);
        } else {
            Die();
        }
        return;
    }
    // When CheckHit refuses, the player takes no damage and the crab carries on as it was, with no
    // dance.
    if (!target || !target->CheckHit()) {
        return;
    }
    target->hit(false, gameObject().name());
    SetAttack(false);
    StartRoutine(VictoryDance());
    if (animator) {
        animator->CrossFade("Attack", kFade);
    }
    // Back in idle, the crab must notice the player again, surprise pause included, before it
    // resumes the chase.
    curr_state = state::idle;
    Show(move_particles, false);
}

void CrabeScript::Die() {
    Kill(Cause::stomp);
}

void CrabeScript::DieBonus() {
    if (curr_state == state::die) {
        return;
    }
    // A blast costs a boss one hit, not its life, and the effect shows at the boss's own position.
    if (boss) {
        HitBoss(transform().position(), Cause::blast);
        return;
    }
    Kill(Cause::blast);
}

void CrabeScript::DieFromElement() {
    // A crab touches a hazard with each of its colliders; it dies once.
    if (curr_state == state::die) {
        return;
    }
    if (boss) {
        HitBoss(transform().position(), Cause::element);
        return;
    }
    Kill(Cause::element);
}

// Counts one hit and plays the reaction; the third also goes on to Kill with the same cause. It
// does not check for a boss already dead, so callers do that first.
void CrabeScript::HitBoss(const glm::vec3& target, Cause cause) {
    ++countBoss;
    if (particleHit) {
        particleHit->transform().SetPosition(target);
        particleHit->Play();
    }
    SetAttack(false);
    PlayDieClip();
    if (animator) {
        animator->CrossFade("Hit", kFade);
    }
    // Only a player who landed on the boss bounces; a hazard or a blast leaves him be.
    if (cause == Cause::stomp && player) {
        player->jump_on_enemy();
    }
    if (countBoss >= kBossHits) {
        Kill(cause);
    }
}

void CrabeScript::Kill(Cause cause) {
    // The first cause wins: later calls return before the event, the level counters or the bounce
    // can run twice.
    if (curr_state == state::die) {
        return;
    }
    if (eventLevel) {
        eventLevel->ActionEvent();
    }
    if (cause == Cause::stomp || boss) {
        PlayDieClip();
    }
    // The level gets one report per death. A boss reports BossDie whatever the cause, a hazard has
    // its own count, and the rest go to MonsterDead. A stomp made while activeGrounder is set also
    // counts for the missions.
    if (boss) {
        if (levelData) {
            levelData->BossDie();
        }
    } else if (cause == Cause::element) {
        if (levelData) {
            levelData->MonsterDeadElement();
        }
    } else {
        if (cause == Cause::stomp && player && player->activeGrounder && missions) {
            missions->MonsterTNTDead();
        }
        if (levelData) {
            levelData->MonsterDead();
        }
    }
    // From here FixedUpdate and OnTriggerEnter ignore the crab, and Update takes over with the
    // death sequence.
    curr_state = state::die;
    if (magnet) {
        magnet->SetActive(false);
    }
    if (myCollider) {
        myCollider->SetEnabled(false);
    }
    if (myRigidbody) {
        // With its solid collider off, a body still under physics could drop through the ground
        // before the death effects play.
        myRigidbody->isKinematic = true;
    }
    SetAttack(false);
    if (cause == Cause::stomp && player) {
        player->jump_on_enemy();
    }
}

void CrabeScript::DisableEnemy() {
    if (rend) {
        rend->material.shading = shaderGrey;
    }
    Show(sleep_particles, true);
    disabled = true;
    // FixedUpdate and Update stop with the component, and OnTriggerEnter tests enabled() itself.
    SetEnabled(false);
}

void CrabeScript::EnableEnemy() {
    disabled = false;
    if (rend) {
        rend->material.shading = normalShader;
    }
    Show(sleep_particles, false);
    SetEnabled(true);
}

void CrabeScript::PartyAllNight() {
    if (animator) {
        animator->CrossFade("Winning_Pose", kFade);
    }
}

engine::Routine CrabeScript::EndSurprise() {
    co_await engine::Wait(kSurprise);
    surprised = false;
}

// Times add up from the start of the sequence: burst and gold at 0.3 s, then the object goes at
// 0.8 s. The position is read after the first wait, so the effects appear where the body is by
// then.
engine::Routine CrabeScript::DeathSequence() {
    co_await engine::Wait(kDeathBurstDelay);
    const glm::vec3 at = transform().position();
    if (!die_particles.empty()) {
        engine::EffectSpawner::Spawn(die_particles, at + kBurstOffset);
    }
    if (!goldCanvas.empty()) {
        engine::Instantiate(goldCanvas, at + kGoldOffset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // The crab's gold is the player's, but it is no part of the gold mission.
    if (levelData) {
        levelData->lootGold(1, false);
    }
    co_await engine::Wait(kDeathVanishDelay);
    gameObject().SetActive(false);
}

engine::Routine CrabeScript::VictoryDance() {
    co_await engine::Wait(kDanceDelay);
    engine::Physics::OverlapSphereNonAlloc(transform().position(), kDanceRadius, neighbours_,
                                           1u << kLayerCrab);
    // One message per crab, however many colliders it has.
    for (size_t i = 0; i < neighbours_.size(); ++i) {
        engine::GameObject* crab = &neighbours_[i]->gameObject();
        const auto first = neighbours_.begin() + static_cast<std::ptrdiff_t>(i);
        // A collider is skipped when an earlier entry belongs to the same object: for hits on A, A
        // and B, the message goes once to A and once to B.
        if (std::none_of(neighbours_.begin(), first,
                         [crab](engine::Collider* c) { return &c->gameObject() == crab; })) {
            crab->SendMessage("PartyAllNight");
        }
    }
}

// Also used when the player dies, so particles, state and the attack bool are reset together.
void CrabeScript::StopChase() {
    Show(move_particles, false);
    curr_state = state::idle;
    SetAttack(false);
}

void CrabeScript::SetAttack(bool value) {
    if (animator) {
        animator->SetBool("attack", value);
    }
}

void CrabeScript::PlayDieClip() {
    if (clipDie.empty()) {
        return;
    }
    // The upper bound is not drawn, so three clips give 0 to 2, and the empty list was turned away
    // above.
    const int pick = engine::Random::Range(0, static_cast<int>(clipDie.size()));
    engine::AudioSystem::PlayClipAtPoint(clipDie[static_cast<size_t>(pick)],
                                         transform().position());
}

}  // namespace game
