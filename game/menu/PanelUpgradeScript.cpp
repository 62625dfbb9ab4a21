/*
 * Runs the menu's upgrade pop-up. OpenPanel rebuilds the display for one power-up from the bonus
 * tables and the wallet, and settles in canLevel whether a press may act. Upgrade then either pays
 * and raises the level, or passes the missing gold to the gem offer. A paid upgrade and
 * GetBackInfo both redraw through OpenPanel, so what is shown is computed in one place. The
 * partners are found by scene name and may be absent, which leaves the button grey or the press
 * without effect.
 */
#include "game/menu/PanelUpgradeScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/CultureNumber.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/menu/PanelNeedEmeraldScript.h"
#include "game/progress/GameSettingsScript.h"

#include <fmt/format.h>

#include <utility>

namespace game {

namespace {

constexpr const char* kOpenState = "popUpPanelUpgrade";
// These numbers select texts through LanguageScript, so they have to stay in step with its table.
constexpr int kSpeedEntry = 57;
constexpr int kDurationEntry = 58;
constexpr int kSecondsEntry = 36;
constexpr int kFlyPunchline = 62;
constexpr int kTntPunchline = 63;
constexpr int kNitroPunchline = 64;
constexpr int kAreaEntry = 142;
const glm::vec4 kWhite{1.0f};

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetGrey(const engine::Ref<engine::Image>& image, bool grey) {
    if (image) {
        image->grey = grey;
    }
}

// Tenths, in the player's culture ("2.7", "2,7").
std::string Tenths(float value) {
    return CultureNumber::Fixed(value, 1, LanguageScript::Culture());
}

}  // namespace

void PanelUpgradeScript::Awake() {
    FindPartners();
}

void PanelUpgradeScript::Start() {
    // The offer may come later in the scene than this panel.
    FindPartners();
    // The manager gets both the way to close the pop-up and the way to ask whether it is open;
    // OnDestroy has to undo this with the same object and method.
    PanelManagerScript::Add(this, &PanelUpgradeScript::ClosePanel, &PanelUpgradeScript::IsOpen);
}

void PanelUpgradeScript::OnDestroy() {
    PanelManagerScript::Remove(this, &PanelUpgradeScript::ClosePanel);
}

// Looks up only what is still empty, so the second call, from Start, keeps what Awake found. A
// partner that isn't in the scene stays empty.
void PanelUpgradeScript::FindPartners() {
    if (!settings_) {
        if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
            settings_ = wallet->GetComponent<GameSettingsScript>();
        }
    }
    if (!bonusSettings_) {
        if (engine::GameObject* tables = engine::GameObject::Find("BonusSettings")) {
            bonusSettings_ = tables->GetComponent<BonusSettingsScript>();
        }
    }
    if (!needEmerald_) {
        if (engine::GameObject* offer = engine::GameObject::Find("Panel_needEmerald")) {
            needEmerald_ = offer->GetComponent<PanelNeedEmeraldScript>();
        }
    }
}

bool PanelUpgradeScript::IsOpen() const {
    return panelPopUp && panelPopUp->activeSelf();
}

int PanelUpgradeScript::Level() const {
    // Without the tables the level reads as the highest one, which leaves nothing to buy.
    return bonusSettings_ ? bonusSettings_->Level(currBonus) : BonusSettingsScript::maxLevel;
}

void PanelUpgradeScript::OpenPanel(std::string value) {
    using bonus = BonusSettingsScript::bonus;
    // The request is kept as text and not as currBonus, so that redrawing an unknown value again
    // shows no picture.
    shown_ = value;
    // Shown first: an animator wakes with its object, and only then knows its states.
    SetActive(panelPopUp, true);
    if (panelAnim) {
        panelAnim->Play(kOpenState, -1, 0.0f);
    }
    // Undoes the grey and the red of an earlier opening, because the code further down only sets
    // them.
    SetGrey(buttonImage, false);
    SetGrey(iconImage, false);
    if (priceValue) {
        priceValue->color = kWhite;
    }
    // Stays false unless the checks below pass, so Upgrade can't act on the result of a power-up
    // shown before.
    canLevel = false;
    SetActive(flyCards, false);
    SetActive(tntCards, false);
    SetActive(nitroCards, false);

    const std::string speed = LanguageScript::get_string(kSpeedEntry);
    const std::string duration = LanguageScript::get_string(kDurationEntry);
    SetText(speedText, speed);
    SetText(speedTitle, speed);
    SetText(durationText, duration);
    SetText(durationTitle, duration);

    currBonus = bonus::fly;
    if (value == "fly") {
        SetActive(flyCards, true);
        SetText(punchline, LanguageScript::get_string(kFlyPunchline));
    } else if (value == "tnt") {
        currBonus = bonus::tnt;
        SetActive(tntCards, true);
        SetText(punchline, LanguageScript::get_string(kTntPunchline));
        // Replaces the duration title written above, so it has to come after it.
        SetText(durationTitle, LanguageScript::get_string(kAreaEntry));
    } else if (value == "nitro") {
        currBonus = bonus::nitro;
        SetActive(nitroCards, true);
        SetText(punchline, LanguageScript::get_string(kNitroPunchline));
    } else {
        SetText(punchline, LanguageScript::get_string(kFlyPunchline));
    }

    // The TNT's value is its blast area, which has no unit.
    const bool timed = currBonus != bonus::tnt;
    // The leading space belongs to the unit: a glider's 2.7 is followed by a space and the unit,
    // while a TNT's stays "2.7".
    const std::string seconds = timed ? " " + LanguageScript::GetLowerString(kSecondsEntry) : "";
    const int price = bonusSettings_ ? bonusSettings_->GetPrice(currBonus) : 0;
    if (bonusSettings_) {
        SetText(speedValue, std::to_string(bonusSettings_->GetCurrSpeed(currBonus)));
        SetText(durationValue, Tenths(bonusSettings_->GetCurrDuration(currBonus)) + seconds);
    }

    // The level cap is tested before the next level's values are asked for. Gold plays no part in
    // canLevel: a price beyond the wallet turns red but leaves it true, so that a press can still
    // reach the gem offer.
    if (bonusSettings_ && Level() < BonusSettingsScript::maxLevel &&
        bonusSettings_->CanLevelUp(currBonus)) {
        canLevel = true;
        SetText(upgradeSpeedValue, fmt::format("+{}", bonusSettings_->GetNextSpeed(currBonus)));
        SetText(upgradeDurationValue,
                fmt::format("+{}{}", Tenths(bonusSettings_->GetNextDuration(currBonus)), seconds));
        // Strictly less: for a price of 500, a wallet of 500 keeps it white and one of 499 turns
        // it red.
        if (priceValue && settings_ && settings_->MyGold() < price) {
            priceValue->color = redColor;
        }
    } else {
        SetText(upgradeSpeedValue, "");
        SetText(upgradeDurationValue, "");
        SetGrey(buttonImage, true);
        SetGrey(iconImage, true);
    }
    // Written even when no upgrade is possible; without the tables it reads 0.
    SetText(priceValue, std::to_string(price));

    // Only the glider shows a speed.
    if (currBonus != bonus::fly) {
        // Has to come last, since the code above may already have filled these labels.
        SetText(upgradeSpeedValue, "");
        SetText(speedValue, "");
        SetText(speedTitle, "");
    }
}

void PanelUpgradeScript::Upgrade() {
    if (!canLevel || !settings_ || !bonusSettings_) {
        return;
    }
    const int price = bonusSettings_->GetPrice(currBonus);
    const int gold = settings_->MyGold();
    // A price of 500 with 320 gold gives 180; the result is zero or negative when the wallet
    // covers the price.
    goldNeed = price - gold;
    if (gold < price) {
        // Only the gold that is missing is offered.
        if (needEmerald_) {
            needEmerald_->ActivatePopEmerald(goldNeed, &gameObject());
        }
        return;
    }
    // MyGold reads without an argument and stores a new total with one: 800 gold less a price of
    // 500 is stored as 300.
    settings_->MyGold(gold - price);
    RaiseLevel();
    // Redraws at the new level, which also renews the price and canLevel for the next press.
    OpenPanel(shown_);
}

// Needs settings_, which Upgrade has checked. The setters take the whole new level, so a level
// read as 2 is stored as 3.
void PanelUpgradeScript::RaiseLevel() {
    using bonus = BonusSettingsScript::bonus;
    const bool log = !LanguageScript::chinese;
    switch (currBonus) {
        case bonus::fly:
            settings_->MyLevelSeagull(settings_->MyLevelSeagull() + 1);
            if (log) {
                engine::Analytics::Events().LogEvent("Upgrade_fly", "upgrade", "seagull");
            }
            break;
        case bonus::tnt:
            settings_->MyLevelTNT(settings_->MyLevelTNT() + 1);
            if (log) {
                engine::Analytics::Events().LogEvent("Upgrade_tnt", "upgrade", "tnt");
            }
            break;
        case bonus::nitro:
            settings_->MyLevelNitro(settings_->MyLevelNitro() + 1);
            break;
    }
}

void PanelUpgradeScript::GetBackInfo() {
    OpenPanel(shown_);
}

void PanelUpgradeScript::ClosePanel() {
    SetActive(panelPopUp, false);
}

}  // namespace game
