#include "game/menu/PanelNeedEmeraldScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/GameSettingsScript.h"

#include <charconv>
#include <optional>
#include <string>

namespace game {

namespace {

constexpr const char* kOpenState = "popUpPanelUpgrade";
constexpr int kSmallOfferGold = 99;
const glm::vec4 kWhite{1.0f};

// A whole number and nothing else; a label that shows anything more is not read.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void PanelNeedEmeraldScript::Awake() {
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings = wallet->GetComponent<GameSettingsScript>();
    }
    if (!menuManager) {
        menuManager = engine::GameObject::Find("MenuManager");
    }
}

void PanelNeedEmeraldScript::Start() {
    PanelManagerScript::Add(this, &PanelNeedEmeraldScript::Close, &PanelNeedEmeraldScript::IsOpen);
}

void PanelNeedEmeraldScript::OnDestroy() {
    PanelManagerScript::Remove(this, &PanelNeedEmeraldScript::Close);
}

bool PanelNeedEmeraldScript::IsOpen() const {
    return popUp && popUp->activeSelf();
}

int PanelNeedEmeraldScript::GemsFor(int gold) {
    if (gold <= kSmallOfferGold) {
        return kMinGems;
    }
    return gold / kGoldPerGem;
}

void PanelNeedEmeraldScript::ActivatePopEmerald(int gold, engine::GameObject* sender) {
    // Shown first: an animator wakes with its object, and only then knows its states.
    if (popUp) {
        popUp->SetActive(true);
        animator_ = popUp->GetComponent<engine::Animator>();
    }
    if (animator_) {
        animator_->Play(kOpenState, -1, 0.0f);
    }
    savEmerald = GemsFor(gold);
    newGold = gold;
    saveSender = sender;
    if (valueEmerald) {
        valueEmerald->text = std::to_string(savEmerald);
        const bool cannotPay = !settings || settings->MyDiamond() < savEmerald;
        valueEmerald->color = cannotPay ? colorRed : kWhite;
    }
}

int PanelNeedEmeraldScript::ShownGems() const {
    // The player agrees to the gems on screen; a label that does not hold a number (edited in
    // the scene, or overwritten) is not trusted, and the gems asked count instead.
    if (!valueEmerald) {
        return savEmerald;
    }
    if (std::optional<int> shown = WholeNumber(valueEmerald->text)) {
        return *shown;
    }
    engine::Log::Info("Panel_needEmerald: the gems shown \"{}\" are not a number; asking {}",
                      valueEmerald->text, savEmerald);
    return savEmerald;
}

void PanelNeedEmeraldScript::UseEmerald() {
    if (!settings) {
        return;
    }
    const int gems = ShownGems();
    if (settings->MyDiamond() < gems) {
        if (menuManager) {
            menuManager->SendMessage("GoShopGems");
        }
        Close();
        Answer("ClosePanel");
        return;
    }
    settings->MyDiamond(settings->MyDiamond() - gems);
    settings->MyGold(settings->MyGold() + newGold);
    Close();
    Answer("GetBackInfo");
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent("emerald_need", "from", "panelNeed");
    }
}

void PanelNeedEmeraldScript::Answer(const char* message) {
    // A sender gone with its screen gets no answer.
    if (saveSender) {
        saveSender->SendMessage(message);
    }
}

void PanelNeedEmeraldScript::Close() {
    if (popUp) {
        popUp->SetActive(false);
    }
}

}  // namespace game
