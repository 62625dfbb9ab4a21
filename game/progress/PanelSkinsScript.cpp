/*
 * Runs the skin shop: the chosen skin is put on the player model and shown in one of three states,
 * owned, ready to buy or still collecting cards. SelectSkin leads to Refresh, which leaves the
 * choice in currSkins and its cost in priceValue for BuySkins to act on. Apart from that, changes
 * announced by the skins store recount the buyable cards for the badge while the panel is enabled.
 */
#include "game/progress/PanelSkinsScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/PanelNeedEmeraldScript.h"
#include "game/progress/CardSkinsScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"
#include "game/progress/SkinsPlayerScript.h"

#include <fmt/format.h>

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

}  // namespace

void PanelSkinsScript::Awake() {
    if (engine::GameObject* store = engine::GameObject::Find("SkinsSettings")) {
        skinsSettings_ = store->GetComponent<SkinsSettingsScript>();
    }
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        gameSettings_ = wallet->GetComponent<GameSettingsScript>();
    }
    if (sliderGO) {
        slider_ = sliderGO->GetComponentInChildren<engine::Slider>(true);
    }
    if (!panelNeedEmerald) {
        panelNeedEmerald = engine::GameObject::Find("Panel_needEmerald");
    }
    if (panelNeedEmerald) {
        needEmerald_ = panelNeedEmerald->GetComponent<PanelNeedEmeraldScript>();
    }
}

void PanelSkinsScript::Start() {
    CheckNotif();
}

// The callback captures this, so it must not outlive the panel's active time; token_ is what
// OnDisable needs to remove it.
void PanelSkinsScript::OnEnable() {
    token_ = SkinsSettingsScript::OnValueChange.Subscribe([this] { CheckNotif(); });
}

void PanelSkinsScript::OnDisable() {
    SkinsSettingsScript::OnValueChange.Unsubscribe(token_);
    token_ = 0;
}

void PanelSkinsScript::CheckNotif() {
    int count = 0;
    for (const engine::Ref<CardSkinsScript>& card : allCards) {
        if (!card) {
            continue;
        }
        // The cards hear the same change, maybe after the panel: each is brought up to date
        // before it is counted.
        card->RefreshCard();
        count += card->canBuy ? 1 : 0;
    }
    if (count > 0) {
        Show(notif, true);
        if (textNotif) {
            textNotif->text = fmt::format("{}", count);
        }
    }
}

// Any skin can be tried on the model, owned or not. Only the unlocked branch of Refresh passes it
// to the store as the selected one.
void PanelSkinsScript::SelectSkin(Skins skins) {
    for (const engine::Ref<CardSkinsScript>& card : allCards) {
        if (card) {
            card->UnselectSkins();
        }
    }
    if (playerSkin) {
        playerSkin->HideOldSkins();
        playerSkin->Refresh(skins);
    }
    Refresh(skins);
}

// The number is cast without a range check, so the caller has to pass one that Skins defines.
void PanelSkinsScript::SelectSkin(int skins) {
    SelectSkin(static_cast<Skins>(skins));
}

// Hides all three displays first, and each branch then turns on just its own. Without the store
// all three stay hidden.
void PanelSkinsScript::Refresh(Skins skins) {
    Show(sliderGO, false);
    Show(goButton, false);
    Show(valid, false);
    currSkins = skins;
    if (!skinsSettings_) {
        return;
    }
    if (skinsSettings_->UnlockedSkins(skins)) {
        Show(valid, true);
        skinsSettings_->SelectSkin(skins);
        return;
    }
    int cards = skinsSettings_->GetValueSkins(skins);
    if (cards >= SavedKeys::kSkinsValueMax) {
        // Set only in the branch that shows the buy button, so the price BuySkins charges is the
        // one on display.
        priceValue = SkinsSettingsScript::PriceOfRarity(skinsSettings_->SkinsToStars(skins));
        if (price) {
            price->text = fmt::format("{}", priceValue);
        }
        Show(goButton, true);
        return;
    }
    Show(sliderGO, true);
    if (slider_) {
        slider_->SetValue(static_cast<float>(cards));
    }
    if (textSlider) {
        textSlider->text = fmt::format("{}/{}", cards, SavedKeys::kSkinsValueMax);
    }
}

// With a price of 500 and 320 gold, the offer is opened for the missing 180 and the purchase
// stops; exactly 500 is enough to buy.
void PanelSkinsScript::BuySkins() {
    if (!gameSettings_ || !skinsSettings_) {
        return;
    }
    if (gameSettings_->MyGold() < priceValue) {
        // Nothing changes here: the offer sells the gold missing for gems, and the player buys
        // again once it is in.
        if (needEmerald_) {
            needEmerald_->ActivatePopEmerald(priceValue - gameSettings_->MyGold(), &gameObject());
        }
        return;
    }
    gameSettings_->MyGold(gameSettings_->MyGold() - priceValue);
    skinsSettings_->UnlockThisSkins(currSkins);
    // Now that the skin is unlocked, this takes the owned branch, which replaces the buy button
    // with the owned mark and selects the skin.
    Refresh(currSkins);
}

}  // namespace game
