#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class LevelDataScript;

// A coin or an emerald: a small one flies to the player and is taken near them, a big one is
// taken on contact; an emerald is kept for good under its saved flag.
class GoldScript : public engine::Component {
public:
    int value = 1;
    float delay = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> goldAnim;
    engine::Ref<engine::ParticleSystem> goldParticles;
    engine::Ref<engine::GameObject> goldModel;
    engine::Ref<engine::Rigidbody> rb;
    std::string goldCanvas;
    bool nitroGold = false;
    int idEmerald = 0;
    bool emerald = false;
    bool taken = false;
    bool inside = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void StartAnim();
    void Hide();

private:
    void Collect();
    // What a taken coin shows and gives: a nitro coin's count, an emerald (when the way it was
    // taken allows one) or its gold.
    void Reward(bool mayBeEmerald);
    void LootEmerald();
    int Level() const;

    engine::Ref<LevelDataScript> levelData_;
    engine::Ref<engine::GameObject> checkBehind_;
};

}  // namespace game
