#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/powerups/BonusPickUp.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Slider;
}  // namespace engine

namespace game {

class BonusSettingsScript;
class LevelDataScript;
class PlayerController;

// The nitro power-up on the player character: while it is held the jump button is a throttle.
// It keeps the bank of burn time, spent only while the throttle is held, its gauge and the
// pepper flames. The rush itself is the player controller's.
class NitroScript : public engine::Component {
public:
    // The burn time left as a fraction, and the gauge's holder on the character.
    engine::Ref<engine::Slider> nitroSlider;
    engine::Ref<engine::GameObject> canvasSlider;
    // The pepper flames, burning while the nitro is held.
    engine::Ref<engine::ParticleSystem> redPiment;
    engine::Ref<engine::ParticleSystem> redPimentsmall;
    engine::Ref<LevelDataScript> levelData;
    engine::Ref<PlayerController> playerController;
    // The throttle is held.
    bool useNitro = false;
    // Real-time clock reading when the throttle was last pressed. Double, as the level clock's.
    double startTime = 0.0;
    // Seconds of burn left, and what one pick-up gives (a fresh install's nitro without the
    // upgrade tables).
    float currTimeGlider = 0.0f;
    float maxTimeGlider = 1.6f;
    // The level's nitro pick-up, under "BonusNitro".
    BonusPickUp activateBonusScript;
    engine::Ref<BonusSettingsScript> bonusSettings;
    // In tenths: the rush covers 2.5 times the distance of a step.
    float speed = 25.0f;

    void Awake() override;
    void FixedUpdate() override;

    // Picked up: a full bank, the flames lit and the gauge full.
    void GetNitro();
    void UseNitro();
    // The throttle released: the time burnt is spent, the rest kept.
    void StopUsingNitro();
    // Used up, or lost with a life.
    void RemoveNitro();
    // A death or a restart: the level's nitro pick-up is back.
    void Reset();
    float GetSpeed() const;
};

}  // namespace game
