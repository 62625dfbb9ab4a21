/*
 * Fills one reward tile in two steps: PreparSkins or Prepar stores what was won, and Show later
 * turns it into the visible count, block and pop. One of the two has to run before Show, which
 * otherwise presents the defaults, "+0" and a coin. References left unset are skipped.
 */
#include "game/progress/RecapRewardScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <string>

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetSprite(const engine::Ref<engine::Image>& image, std::string_view sprite) {
    if (image) {
        image->SetSprite(std::string(sprite));
    }
}

}  // namespace

void RecapRewardScript::Awake() {
    animator_ = GetComponent<engine::Animator>();
}

void RecapRewardScript::PreparSkins(std::string_view skin, int stars, int cards) {
    isSkins = true;
    quantity = cards;
    SetSprite(iconSkins, skin);
    // Only the marker at index stars is switched on: with three markers, stars 1 gives off, on,
    // off. A value outside the list switches them all off.
    for (size_t i = 0; i < starsSkins.size(); ++i) {
        SetActive(starsSkins[i], static_cast<int>(i) == stars);
    }
}

void RecapRewardScript::Prepar(loot kind, int cards) {
    isSkins = false;
    currLoot = kind;
    quantity = cards;
}

void RecapRewardScript::Show() {
    if (TextQuantity) {
        TextQuantity->text = fmt::format("+{}", quantity);
    }
    if (isSkins) {
        SetActive(BBGo, false);
        SetActive(resourceGo, false);
        SetActive(skins, true);
    } else {
        switch (currLoot) {
            case loot::gold:
                SetActive(resourceGo, true);
                SetSprite(iconResource, "coin");
                break;
            case loot::emerald:
                SetActive(resourceGo, true);
                SetSprite(iconResource, "emerald");
                break;
            case loot::shield:
            case loot::sleep:
            case loot::speed:
                SetActive(BBGo, true);
                // The sprite is named after the enum value, looked up by position: shield is 6 and
                // names[6] is "shield". The enum and the names array must keep the same order.
                SetSprite(BBimage, engine::EnumNames<loot>::names[static_cast<size_t>(currLoot)]);
                break;
            default:
                // The chest never pays lives or power-up cards.
                break;
        }
    }
    if (animator_) {
        animator_->Play("popUpRecap", -1, 0.0f);
    }
}

}  // namespace game
