/*
 * Switches the menu's sections through one path: each Go method calls Switch, which resets the
 * tabs, shows one and blends the animator, and some then set the shop's height, send a message or
 * log an event. Awake finds the wallet and the background's rect, which Start and ScrollChange
 * rely on. Start picks the challenge or the map section, then places the map on a level unless
 * dontMove is already set.
 */
#include "game/menu/MenuManagerScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/ButtonMenuScript.h"
#include "game/menu/PanelShopScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

void Send(const engine::Ref<engine::GameObject>& target, std::string_view operation) {
    if (target) {
        target->SendMessage(operation);
    }
}

}  // namespace

void MenuManagerScript::Awake() {
    if (backgroundMap) {
        backgroundRect_ = backgroundMap->GetComponent<engine::RectTransform>();
    }
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings = wallet->GetComponent<GameSettingsScript>();
    }
}

void MenuManagerScript::Start() {
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent("MenuScene");
    }
    bool challenge = settings && settings->challenge;
    if (challenge) {
        GoChallenge();
        Send(panelChallenge, "Refresh");
    } else {
        GoMap();
    }
    // The section is chosen by now, so a PosContentMap call made before Start holds back only the
    // placing of the map.
    if (dontMove) {
        return;
    }
    int level = settings ? settings->lastLevel : 0;
    // After a restart the wallet knows no last level, and after a challenge the map goes back
    // to the last level launched from it.
    if (level == 0 || challenge) {
        level = ReadLastLevelLaunch();
    }
    if (contentScroll) {
        // Level 1 sits at 0 and each later level moves the content 578 further left: level 3 gives
        // 578 - 1734 = -1156.
        contentScroll->anchoredPosition.x = kLevelSpacing - kLevelSpacing * level;
    }
}

int MenuManagerScript::ReadLastLevelLaunch() {
    return engine::PlayerPrefs::GetInt(SavedKeys::kLastLevelLaunch.name,
                                       SavedKeys::kLastLevelLaunch.defaultValue);
}

void MenuManagerScript::ScrollChange(glm::vec2 pos) {
    if (backgroundRect_) {
        // The background runs from 300 at pos.x 0, through 0 at 0.5, to -300 at 1.
        backgroundRect_->anchoredPosition.x = kBackgroundStart - kBackgroundTravel * pos.x;
    }
}

void MenuManagerScript::PosContentMap(int level) {
    if (contentScroll) {
        contentScroll->anchoredPosition.x = kLevelSpacing - kLevelSpacing * level;
    }
    dontMove = true;
}

void MenuManagerScript::Switch(Section section, std::string_view state) {
    // The tabs are all reset before one is shown, so the previous section's tab does not stay
    // shown.
    for (const auto& tab : onglets) {
        if (tab) {
            tab->Reset();
        }
    }
    // A list shorter than the sections leaves no tab shown, yet the animator and section_ still
    // change.
    if (static_cast<size_t>(section) < onglets.size() && onglets[section]) {
        onglets[section]->Show();
    }
    if (mainAnim) {
        mainAnim->CrossFadeNormalized(state, kBlend);
    }
    section_ = section;
}

void MenuManagerScript::SetShopHeight(float y) {
    if (contentShop) {
        contentShop->anchoredPosition.y = y;
    }
}

void MenuManagerScript::LogShow(std::string_view event, std::string_view from) {
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent(event, "from", from);
    }
}

// The gem shop's promotion, while the menu has a shop.
bool MenuManagerScript::PromoRunning() const {
    return panelShop && PanelShopScript::promoOn;
}

void MenuManagerScript::GoShop() {
    Switch(kShop, "shopPos");
    Send(shopCardsScript, "StopNotif");
    // A running promotion logs two events, Show_promo and then Show_shop.
    if (PromoRunning()) {
        LogShow("Show_promo", "normal");
        Send(panelShop, "HideOnglet");
    }
    LogShow("Show_shop", "normal");
}

void MenuManagerScript::GoShopGems() {
    Switch(kShop, "shopPos");
    // GoShop leaves the content's height as it was; here it is set to bring up the gem packs.
    SetShopHeight(kShopGemsY);
    Send(shopCardsScript, "StopNotif");
    LogShow("Show_shop", "gems");
}

void MenuManagerScript::GoShopGold() {
    Switch(kShop, "shopPos");
    SetShopHeight(kShopGoldY);
    Send(shopCardsScript, "StopNotif");
    LogShow("Show_shop", "gold");
}

void MenuManagerScript::GoUpgrade() {
    Switch(kUpgrade, "upgradePos");
}

void MenuManagerScript::GoMap() {
    Switch(kMap, "mapPos");
}

void MenuManagerScript::GoChallenge() {
    Switch(kChallenge, "challengePos");
    LogShow("Show_challenge", "normal");
}

void MenuManagerScript::GoSettings() {
    Switch(kSettings, "settingsPos");
    LogShow("Show_settings", "normal");
}

}  // namespace game
