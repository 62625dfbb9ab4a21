/*
 * Sells a refill of lives for gems from the wallet found in Awake. Show paints the offer from the
 * balances of that moment and does not repaint it while open, so Buy checks lives and gems again
 * before it spends. Too few gems lead to the gem shop instead, and both outcomes close the pop-up.
 */
#include "game/menu/PanelLifeMenuScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/MenuManagerScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/GameSettingsScript.h"

namespace game {

namespace {

constexpr const char* kOpenState = "popUpPanelUpgrade";

}  // namespace

void PanelLifeMenuScript::Awake() {
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
}

void PanelLifeMenuScript::Start() {
    PanelManagerScript::Add(this, &PanelLifeMenuScript::Close, &PanelLifeMenuScript::IsOpen);
}

void PanelLifeMenuScript::OnDestroy() {
    PanelManagerScript::Remove(this, &PanelLifeMenuScript::Close);
}

bool PanelLifeMenuScript::IsOpen() const {
    return mainGO && mainGO->activeSelf();
}

// Without a wallet this is false, so Buy has to test settings_ on its own.
bool PanelLifeMenuScript::LivesFull() const {
    return settings_ && settings_->MyLife() >= kLives;
}

void PanelLifeMenuScript::Show() {
    const bool full = LivesFull();
    if (textPrice) {
        // A missing wallet counts as too few gems. With 11 gems and 4 lives the price turns red;
        // with 11 gems and 10 lives it stays white, since the greyed button already refuses the
        // sale.
        const bool short_ = !settings_ || settings_->MyDiamond() < kPrice;
        textPrice->color = short_ && !full ? redColor : glm::vec4(1.0f);
    }
    if (buyButton) {
        buyButton->SetInteractable(!full);
        if (auto* image = buyButton->gameObject().GetComponent<engine::Image>()) {
            image->grey = full;
        }
    }
    if (mainGO) {
        mainGO->SetActive(true);
        if (auto* animator = mainGO->GetComponent<engine::Animator>()) {
            animator->Play(kOpenState, -1, 0.0f);
        }
    }
}

void PanelLifeMenuScript::Close() {
    if (mainGO) {
        mainGO->SetActive(false);
    }
}

// Full lives would pay twelve gems for nothing: the wallet stores ten whatever it is given.
void PanelLifeMenuScript::Buy() {
    if (!settings_ || LivesFull()) {
        return;
    }
    if (settings_->MyDiamond() < kPrice) {
        if (menuManager) {
            menuManager->GoShopGems();
        }
        Close();
        return;
    }
    settings_->MyDiamond(settings_->MyDiamond() - kPrice);
    // From 3 lives this hands over 13, and the wallet keeps ten.
    settings_->MyLife(settings_->MyLife() + kLives);
    Close();
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent("emerald_life", "from", "menu");
    }
}

}  // namespace game
