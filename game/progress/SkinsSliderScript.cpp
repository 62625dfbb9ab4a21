/*
 * Shows one skin's card count as text and on a slider. Awake finds the store and draws once; while
 * enabled, each OnValueChange runs CheckValue, which reads the count again.
 */
#include "game/progress/SkinsSliderScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/SavedKeys.h"

#include <fmt/format.h>

namespace game {

void SkinsSliderScript::Awake() {
    if (engine::GameObject* store = engine::GameObject::Find("SkinsSettings")) {
        skinsSettings_ = store->GetComponent<SkinsSettingsScript>();
    }
    CheckValue();
}

void SkinsSliderScript::OnEnable() {
    token_ = SkinsSettingsScript::OnValueChange.Subscribe([this] { CheckValue(); });
}

void SkinsSliderScript::OnDisable() {
    // The callback captures `this`, so it must be dropped before the component goes away; OnEnable
    // takes a new token.
    SkinsSettingsScript::OnValueChange.Unsubscribe(token_);
    token_ = 0;
}

void SkinsSliderScript::CheckValue() {
    if (!skinsSettings_) {
        return;
    }
    int cards = skinsSettings_->GetValueSkins(currSkin);
    if (sliderText) {
        sliderText->text = fmt::format("{}/{}", cards, SavedKeys::kSkinsValueMax);
    }
    if (mySlider) {
        mySlider->SetValue(static_cast<float>(cards));
    }
}

}  // namespace game
