#include "game/powerups/GliderScript.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/core/PlayerEffects.h"
#include "game/progress/BonusSettingsScript.h"

#include <glm/glm.hpp>

namespace game {

namespace {

using Bonus = BonusSettingsScript::bonus;

// The gauge's place above the character's head.
constexpr glm::vec3 kGaugePosition{0.0f, 1.89f, 0.0f};
// The bank after a death; nothing reads it before the next pick-up fills it.
constexpr float kTimeAfterReset = 5.0f;
// The tables keep speeds in tenths.
constexpr float kSpeedScale = 10.0f;

double Now() {
    return engine::Time::realtimeSinceStartup();
}

}  // namespace

void GliderScript::Awake() {
    playerController = GetComponent<PlayerController>();
    if (engine::GameObject* o = engine::GameObject::Find("LevelData")) {
        levelData = o->GetComponent<LevelDataScript>();
    }
    activateBonusScript.Find("BonusPlaneur");
    if (engine::GameObject* o = engine::GameObject::Find("BonusSettings")) {
        bonusSettings = o->GetComponent<BonusSettingsScript>();
    }
    if (bonusSettings) {
        maxTimeGlider = bonusSettings->GetCurrDuration(Bonus::fly);
        speed = static_cast<float>(bonusSettings->GetCurrSpeed(Bonus::fly)) / kSpeedScale;
    }
}

// The bank is checked every physics step of a glide, on the real-time clock.
void GliderScript::FixedUpdate() {
    if (!canFly || !useGlider) {
        return;
    }
    float flown = static_cast<float>(Now() - startTime);
    if (currTimeGlider > flown) {
        if (sliderGlider) {
            sliderGlider->SetValue((currTimeGlider - flown) / maxTimeGlider);
        }
        return;
    }
    UsedUp();
}

void GliderScript::UsedUp() {
    if (levelData) {
        levelData->RemovePlaneur();
    }
    canFly = false;
    // The controller ends the flight and, through StopUsingGlider, the glide here.
    if (playerController) {
        playerController->StopUsingGlider();
    }
    StopUsingGlider();
    if (removeGlider) {
        // The feathers fly off the way the character faces.
        removeGlider->startRotationY = transform().eulerAngles().y;
        removeGlider->Play();
    }
    PlayerEffects::Show(canvasSlider, false);
}

void GliderScript::GetGlider() {
    canFly = true;
    currTimeGlider = maxTimeGlider;
    // Taken in mid-glide: the full bank counts from now, not from the glide's start.
    if (useGlider) {
        startTime = Now();
    }
    if (sliderGlider) {
        sliderGlider->SetMaxValue(1.0f);
        sliderGlider->SetValue(1.0f);
    }
    if (playerController) {
        playerController->SeagullOn();
    }
    if (canvasSlider) {
        canvasSlider->transform().SetLocalPosition(kGaugePosition);
        canvasSlider->SetActive(true);
    }
    if (seagullSound) {
        seagullSound->Play();
    }
}

void GliderScript::UseGlider() {
    if (!useGlider) {
        startTime = Now();
        if (soundLoop) {
            soundLoop->Play();
        }
    }
    useGlider = true;
}

void GliderScript::StopUsingGlider() {
    if (!useGlider) {
        return;
    }
    if (soundLoop) {
        soundLoop->Stop();
    }
    useGlider = false;
    currTimeGlider -= static_cast<float>(Now() - startTime);
}

void GliderScript::Reset() {
    activateBonusScript.Reset();
    // A death in mid-glide ends the flight: the wind would loop on, and the bank run down,
    // while the character lies dead.
    if (useGlider && playerController) {
        playerController->StopUsingGlider();
    }
    StopUsingGlider();
    currTimeGlider = kTimeAfterReset;
    if (sliderGlider) {
        sliderGlider->SetValue(sliderGlider->maxValue());
    }
    PlayerEffects::Show(canvasSlider, false);
}

}  // namespace game
