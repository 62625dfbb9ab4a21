/*
 * Bursts on the player's first contact: sound, particles and animation come at once, and the gold
 * follows from a delayed call to Reward. Awake looks up the two sounds and the level data by
 * object name, and each use is guarded, so a missing one costs only its own part. onlyOnce is set
 * before any effect and not cleared here, which also limits Reward to one scheduled call.
 */
#include "game/level/ExplodeBarrilScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/EffectSpawner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "game/core/LevelDataScript.h"
#include "game/progress/MissionsLevelScript.h"

namespace game {

namespace {

constexpr double kRewardDelay = 0.2;
// Draws of 0 to 99 below this give five gold: 21 in a hundred.
constexpr int kFiveBelow = 21;
constexpr int kBigGain = 5;
const glm::vec3 kBurstOffset{0.0f, 0.7f, 0.0f};
const glm::vec3 kGoldOffset{0.0f, 0.3f, 0.0f};

}  // namespace

void ExplodeBarrilScript::Awake() {
    if (engine::GameObject* o = engine::GameObject::Find("box_sound")) {
        barrilExplode = o->GetComponent<engine::AudioSource>();
    }
    if (engine::GameObject* o = engine::GameObject::Find("gold_sounds")) {
        gold = o->GetComponent<engine::AudioSource>();
    }
    if (engine::GameObject* o = engine::GameObject::Find("LevelData")) {
        levelData = o->GetComponent<LevelDataScript>();
    }
}

void ExplodeBarrilScript::OnTriggerEnter(engine::Collider& other) {
    if (onlyOnce || !other.CompareTag("Player")) {
        return;
    }
    onlyOnce = true;
    if (barrilExplode) {
        barrilExplode->Play();
    }
    if (!explodeParticles.empty()) {
        engine::EffectSpawner::Spawn(explodeParticles, transform().position() + kBurstOffset);
    }
    if (anim) {
        anim->Play("BarrilDie");
    }
    if (reward) {
        Invoke("Reward", kRewardDelay);
    }
}

void ExplodeBarrilScript::Reward() {
    // One draw settles both the pop-up and the amount, so they agree: 20 gives goldCanvasFive and
    // 5 gold, 21 gives goldCanvas and 1.
    const bool five = engine::Random::Range(0, 100) < kFiveBelow;
    const std::string& popUp = five ? goldCanvasFive : goldCanvas;
    if (!popUp.empty()) {
        engine::Instantiate(popUp, transform().position() + kGoldOffset,
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (gold) {
        gold->Play();
    }
    if (levelData) {
        if (levelData->missions) {
            // Counted here and not at the burst, so a barrel with reward off adds nothing to the
            // missions.
            levelData->missions->IncreaseBox();
        }
        levelData->lootGold(five ? kBigGain : 1, false);
    }
}

}  // namespace game
