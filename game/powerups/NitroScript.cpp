/*
 * Spends a bank of burn seconds against the real-time clock. GetNitro fills the bank, UseNitro
 * notes when a press began, FixedUpdate measures the burn since then, and StopUsingNitro takes it
 * off. While the throttle is held currTimeGlider is therefore not yet reduced: what is really left
 * is currTimeGlider minus the time since startTime. When nothing is left, FixedUpdate ends the
 * power-up through RemoveNitro.
 */
#include "game/powerups/NitroScript.h"

#include "engine/anim/ParticleSystem.h"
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

// The gauge sits at the character's feet.
constexpr glm::vec3 kGaugePosition{0.0f, -0.89f, 0.0f};
constexpr float kSpeedScale = 10.0f;

double Now() {
    return engine::Time::realtimeSinceStartup();
}

}  // namespace

void NitroScript::Awake() {
    playerController = GetComponent<PlayerController>();
    if (engine::GameObject* o = engine::GameObject::Find("LevelData")) {
        levelData = o->GetComponent<LevelDataScript>();
    }
    activateBonusScript.Find("BonusNitro");
    if (engine::GameObject* o = engine::GameObject::Find("BonusSettings")) {
        bonusSettings = o->GetComponent<BonusSettingsScript>();
    }
    // Without the settings object the 1.6 seconds from the header stay in force.
    if (bonusSettings) {
        maxTimeGlider = bonusSettings->GetCurrDuration(BonusSettingsScript::bonus::nitro);
    }
}

float NitroScript::GetSpeed() const {
    return speed / kSpeedScale;
}

// The bank is checked every physics step while the throttle is held, on the real-time clock.
void NitroScript::FixedUpdate() {
    if (!useNitro) {
        return;
    }
    // Subtracted as doubles and narrowed afterwards, so a large clock reading costs the short
    // difference no precision.
    float burnt = static_cast<float>(Now() - startTime);
    if (currTimeGlider > burnt) {
        if (nitroSlider) {
            nitroSlider->SetValue((currTimeGlider - burnt) / maxTimeGlider);
        }
        return;
    }
    RemoveNitro();
}

void NitroScript::GetNitro() {
    currTimeGlider = maxTimeGlider;
    // Taken with the throttle held: the full bank counts from now.
    if (useNitro) {
        startTime = Now();
    }
    if (nitroSlider) {
        nitroSlider->SetMaxValue(1.0f);
        nitroSlider->SetValue(1.0f);
    }
    PlayerEffects::Emit(redPiment, true);
    PlayerEffects::Emit(redPimentsmall, true);
    if (canvasSlider) {
        canvasSlider->transform().SetLocalPosition(kGaugePosition);
        canvasSlider->SetActive(true);
    }
}

void NitroScript::UseNitro() {
    // A repeated call during one press must keep the first start time, or the seconds already
    // burnt would be given back.
    if (!useNitro) {
        startTime = Now();
    }
    useNitro = true;
}

void NitroScript::StopUsingNitro() {
    if (!useNitro) {
        return;
    }
    useNitro = false;
    // With 1.6 banked and 0.5 burnt, 1.1 stays; 0.3 into the next press the gauge shows (1.1 -
    // 0.3) / 1.6 = 0.5.
    currTimeGlider -= static_cast<float>(Now() - startTime);
}

void NitroScript::RemoveNitro() {
    if (levelData) {
        levelData->RemoveNitro();
    }
    // The controller lets go of the throttle and, through StopUsingNitro, of the burn here.
    if (playerController) {
        playerController->StopUsingNitro();
    }
    // Covers a missing controller. After the controller's own call it does nothing, since useNitro
    // is already false and the time is not charged twice.
    StopUsingNitro();
    PlayerEffects::Emit(redPiment, false);
    PlayerEffects::Emit(redPimentsmall, false);
    PlayerEffects::Show(canvasSlider, false);
}

void NitroScript::Reset() {
    activateBonusScript.Reset();
    if (nitroSlider) {
        nitroSlider->SetValue(nitroSlider->maxValue());
    }
}

}  // namespace game
