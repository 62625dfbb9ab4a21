/*
 * Draws one skin's card from the skins store. Awake finds the store and sets the parts that stay
 * fixed, the rarity marker and the picture; Start marks the card if its skin is the selected one.
 * While enabled, the card follows the store's OnValueChange through RefreshCard, which switches
 * between the card gauge and the owned mark.
 */
#include "game/progress/CardSkinsScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/PanelSkinsScript.h"
#include "game/progress/SavedKeys.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace game {

void CardSkinsScript::Awake() {
    if (engine::GameObject* store = engine::GameObject::Find("SkinsSettings")) {
        skinsSettings_ = store->GetComponent<SkinsSettingsScript>();
    }
    if (sliderGO) {
        slider_ = sliderGO->GetComponentInChildren<engine::Slider>(true);
    }
    // The rarity is used as an index into allStars; without a store it is 0, so the first marker
    // shows.
    int rarity = skinsSettings_ ? skinsSettings_->SkinsToStars(skins) : 0;
    for (size_t i = 0; i < allStars.size(); ++i) {
        if (allStars[i]) {
            allStars[i]->SetActive(static_cast<int>(i) == rarity);
        }
    }
    std::string_view name = SkinsSettingsScript::Name(skins);
    if (spriteSkin && spriteSkin->sprite != name) {
        spriteSkin->SetSprite(std::string(name));
    }
}

void CardSkinsScript::Start() {
    if (skinsSettings_ && skinsSettings_->skinsSelected == skins) {
        SelectSkins();
    }
}

void CardSkinsScript::OnEnable() {
    // The callback captures this, so OnDisable must drop it by its token. The refresh that follows
    // picks up changes made while the card was disabled.
    token_ = SkinsSettingsScript::OnValueChange.Subscribe([this] { RefreshCard(); });
    RefreshCard();
}

void CardSkinsScript::OnDisable() {
    SkinsSettingsScript::OnValueChange.Unsubscribe(token_);
    token_ = 0;
}

void CardSkinsScript::RefreshCard() {
    if (!skinsSettings_) {
        return;
    }
    int cards = skinsSettings_->GetValueSkins(skins);
    if (slider_) {
        slider_->SetValue(static_cast<float>(cards));
    }
    if (sliderText) {
        sliderText->text = fmt::format("{}/{}", cards, SavedKeys::kSkinsValueMax);
    }
    if (cards >= SavedKeys::kSkinsValueMax) {
        if (sliderBackground) {
            sliderBackground->color = myColor;
        }
        canBuy = true;
    }
    // Tested after the card count, because an owned skin with a full gauge must end with canBuy
    // false.
    if (skinsSettings_->UnlockedSkins(skins)) {
        canBuy = false;
        if (sliderGO) {
            sliderGO->SetActive(false);
        }
        if (validGO) {
            validGO->SetActive(true);
        }
    }
}

void CardSkinsScript::SelectSkins() {
    // The panel is told before this card's own frame is lit, so the frame ends up on whatever the
    // panel does to it.
    if (panelSkins) {
        panelSkins->SelectSkin(skins);
    }
    if (selectSprite) {
        selectSprite->SetActive(true);
    }
}

void CardSkinsScript::UnselectSkins() {
    if (selectSprite) {
        selectSprite->SetActive(false);
    }
}

}  // namespace game
