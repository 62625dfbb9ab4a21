/*
 * Keeps one power-up's upgrade gauge in step with the wallet. Awake finds the wallet and draws
 * once; while the component is enabled, OnValueChange redraws it through CheckValue, and OnDisable
 * ends that. CheckValue reads the level and the card count, then updates text, colour, upgrade
 * badge and slider from the same two numbers.
 */
#include "game/powerups/SliderBonusScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/BonusSettingsScript.h"
#include "game/progress/GameSettingsScript.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr int kMaxLevelEntry = 61;
enum Colour : size_t { kNormal = 0, kUpgrade = 1, kMaximum = 2 };

}  // namespace

void SliderBonusScript::Awake() {
    if (!settings) {
        if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
            settings = wallet->GetComponent<GameSettingsScript>();
        }
    }
    CheckValue();
}

void SliderBonusScript::OnEnable() {
    GameSettingsScript::OnValueChange.Subscribe(this, &SliderBonusScript::CheckValue);
}

void SliderBonusScript::OnDisable() {
    GameSettingsScript::OnValueChange.Unsubscribe(this, &SliderBonusScript::CheckValue);
}

// An index past the end of the colour list leaves both images as they are.
void SliderBonusScript::Tint(size_t colorIndex) {
    if (colorIndex >= color.size()) {
        return;
    }
    if (arrowProgress) {
        arrowProgress->color = color[colorIndex];
    }
    if (progressImg) {
        progressImg->color = color[colorIndex];
    }
}

void SliderBonusScript::CheckValue() {
    if (!settings) {
        return;
    }
    int level = 1;
    int progress = 0;
    switch (currBonus) {
        case bonus::fly:
            level = settings->MyLevelSeagull();
            progress = settings->GetCurrentSeagull();
            break;
        case bonus::tnt:
            level = settings->MyLevelTNT();
            progress = settings->GetCurrentTNT();
            break;
        case bonus::nitro:
            level = settings->MyLevelNitro();
            progress = settings->GetCurrentNitro();
            break;
    }
    const std::vector<int>& needs = settings->levelUpRef;
    // The table starts at level 1, so level 3 needs entry 2. A level outside the table gives 0
    // instead of reading past its end.
    int need = level >= 1 && static_cast<size_t>(level - 1) < needs.size() ? needs[level - 1] : 0;

    // Back to the plain look first, since the branches below only add to it; a badge lit by an
    // earlier refresh would otherwise stay on.
    Tint(kNormal);
    if (upgradeAvailable) {
        upgradeAvailable->SetActive(false);
    }
    startBonus = progress;
    std::string text = fmt::format("{}/{}", progress, need);
    // The last level is tested before the card count, so leftover cards there do not light the
    // badge. Below it, 12 cards of 10 show "12/10" in the upgrade colour.
    if (level >= BonusSettingsScript::maxLevel) {
        text = LanguageScript::get_string(kMaxLevelEntry);
        Tint(kMaximum);
    } else if (progress >= need) {
        if (upgradeAvailable) {
            upgradeAvailable->SetActive(true);
        }
        Tint(kUpgrade);
    }
    if (sliderText) {
        sliderText->text = std::move(text);
    }
    if (mySlider) {
        mySlider->SetMaxValue(static_cast<float>(need));
        mySlider->SetValue(static_cast<float>(progress));
    }
}

}  // namespace game
