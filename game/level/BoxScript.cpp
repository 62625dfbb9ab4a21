/*
 * Bursts a crate on touch and sometimes pays one gold. OnTriggerEnter calls Explode for the player
 * or for an object on the breaker layer, and a touch by the player also schedules Reward. Explode
 * can be called directly too, which is the one way to open a grounderOnly crate, and that path
 * pays no gold.
 */
#include "game/level/BoxScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/EffectSpawner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "game/core/GameLayers.h"
#include "game/core/LevelDataScript.h"

namespace game {

namespace {

constexpr double kRewardDelay = 0.2;
// Draws of 0 to 9 from this one up give a gold: four in ten.
constexpr int kGoldFrom = 6;
const glm::vec3 kGoldOffset{0.0f, 0.3f, 0.0f};

// Gives an empty reference when no object has that name, so users of the result test it first.
template <typename T>
engine::Ref<T> SourceOn(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? engine::Ref<T>(o->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

void BoxScript::Awake() {
    barrilExplode = SourceOn<engine::AudioSource>("box_sound");
    goldSounds = SourceOn<engine::AudioSource>("gold_sounds");
    levelData = SourceOn<LevelDataScript>("LevelData");
}

void BoxScript::OnTriggerEnter(engine::Collider& other) {
    if (onlyOnce || grounderOnly) {
        return;
    }
    const bool byPlayer = other.CompareTag("Player");
    if (byPlayer || other.gameObject().layer() == kLayerBreaker) {
        Explode();
    }
    // Explode has just set onlyOnce, but this call is already past that check, so the first touch
    // still earns its draw. A crate burst earlier by a breaker returns at the top and pays
    // nothing.
    if (byPlayer && reward) {
        Invoke("Reward", kRewardDelay);
    }
}

void BoxScript::Explode() {
    // A blast and a landing can both reach the same crate; it bursts, and counts, once.
    if (broken) {
        return;
    }
    broken = true;
    onlyOnce = true;
    if (barrilExplode) {
        barrilExplode->Play();
    }
    if (!explodeParticles.empty()) {
        engine::EffectSpawner::Spawn(explodeParticles, transform().position());
    }
    if (anim) {
        anim->Play("BoxExplode");
    }
    if (levelData) {
        levelData->BoxExplode();
    }
}

void BoxScript::Reward() {
    if (engine::Random::Range(0, 10) < kGoldFrom) {
        return;
    }
    if (levelData) {
        levelData->lootGold(1, false);
    }
    if (!goldCanvas.empty()) {
        engine::Instantiate(goldCanvas, transform().position() + kGoldOffset,
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (goldSounds) {
        goldSounds->Play();
    }
}

}  // namespace game
