#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/powerups/BonusPickUp.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Slider;
}  // namespace engine

namespace game {

class BonusSettingsScript;
class LevelDataScript;
class PlayerController;

// The glider power-up on the player character: the bank of glide time, spent only while the
// character glides, its gauge above the character and its sounds. The flight itself is the
// player controller's.
class GliderScript : public engine::Component {
public:
    // Played when the glide time is used up.
    engine::Ref<engine::ParticleSystem> removeGlider;
    // Seconds of glide left, and what one pick-up gives.
    float currTimeGlider = 0.0f;
    // Without the upgrade tables (a scene played on its own) a fresh install's glider flies.
    float maxTimeGlider = 2.7f;
    // The time left as a fraction, and the gauge's holder above the character.
    engine::Ref<engine::Slider> sliderGlider;
    engine::Ref<engine::GameObject> canvasSlider;
    engine::Ref<engine::AudioSource> soundLoop;
    engine::Ref<engine::AudioSource> seagullSound;
    // A glide is in progress.
    bool useGlider = false;
    // Real-time clock reading when the current glide began. Double, as the level clock's.
    double startTime = 0.0;
    // The glider still has time.
    bool canFly = true;
    engine::Ref<LevelDataScript> levelData;
    engine::Ref<PlayerController> playerController;
    // The level's glider pick-up, under "BonusPlaneur".
    BonusPickUp activateBonusScript;
    engine::Ref<BonusSettingsScript> bonusSettings;
    // Glide speed factor; the player controller takes it before the first frame.
    float speed = 2.8f;

    void Awake() override;
    void FixedUpdate() override;

    // Picked up: a full bank, the glider shown and the gauge full.
    void GetGlider();
    // The second press in the air opens the wings.
    void UseGlider();
    // Release, landing, wall grab: the time flown is spent, the rest kept.
    void StopUsingGlider();
    // A death or a restart: the glider is gone and its pick-up back in the level.
    void Reset();

private:
    void UsedUp();
};

}  // namespace game
