/*
 * Sells or gives boosts for the page chosen by the last Show call. Show stores the page in
 * currValue, fills in texts and prices, opens the panel and starts the video poll; the purchases
 * and the video reward later read currValue to know which boost to add. Both ways of getting
 * boosts end by refreshing the boost bar and hiding the panel. Gems and boost counts live in the
 * settings object found in Awake, and without it nothing is sold or rewarded.
 */
#include "game/powerups/PanelBoostScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelGemsScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/powerups/BoostScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/services/AdsManagerScript.h"

#include <array>
#include <string>

namespace game {

namespace {

constexpr const char* kOpenState = "popUpPanelUpgrade";
constexpr const char* kCheckVideo = "CheckVideo";
constexpr double kVideoPoll = 0.5;
const glm::vec4 kWhite{1.0f};

// Per page (shield, sleep, speed): title and description entries, the icon, the events' names.
struct Page {
    int title;
    int description;
    const char* sprite;
    const char* bought;
    const char* rewarded;
};

// Indexed by currValue, so the row order must agree with the BoostScript constants that AddBoosts
// switches on; otherwise a page would advertise one boost and add another.
constexpr std::array<Page, 3> kPages{{
    {21, 68, "shield", "emerald_shield", "rewarded_shield"},
    {22, 69, "sleep", "emerald_sleep", "rewarded_sleep"},
    {23, 70, "speed", "emerald_speed", "rewarded_speed"},
}};

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void PanelBoostScript::Awake() {
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
    if (engine::GameObject* bar = engine::GameObject::Find("Boost")) {
        boost_ = bar->GetComponent<BoostScript>();
    }
    if (engine::GameObject* ads = engine::GameObject::Find("AdsManager")) {
        adsManager_ = ads->GetComponent<AdsManagerScript>();
    }
    if (!animator && mainGO) {
        animator = mainGO->GetComponent<engine::Animator>();
    }
}

void PanelBoostScript::Start() {
    // The panel manager gets both the way to close this panel and the test for whether it is open.
    // OnDestroy takes the entry out again, so the manager does not keep a callback to a destroyed
    // panel.
    PanelManagerScript::Add(this, &PanelBoostScript::Hide, &PanelBoostScript::IsOpen);
}

void PanelBoostScript::OnDestroy() {
    PanelManagerScript::Remove(this, &PanelBoostScript::Hide);
}

bool PanelBoostScript::IsOpen() const {
    return mainGO && mainGO->activeSelf();
}

void PanelBoostScript::Show(int value) {
    currValue = value;
    // Prices are only ever turned red further down, so red left from an earlier visit has to be
    // cleared before the gems are compared again.
    for (const auto& price : priceText) {
        if (price) {
            price->color = kWhite;
        }
    }
    if (value >= 0 && value < static_cast<int>(kPages.size())) {
        const Page& page = kPages[value];
        if (title) {
            title->text = LanguageScript::get_string(page.title);
        }
        if (description) {
            description->text = LanguageScript::get_string(page.description);
        }
        for (const auto& image : icon) {
            if (image) {
                image->SetSprite(page.sprite);
            }
        }
    }
    // Without a wallet the player counts as having no gems, and all three prices turn red.
    const int gems = settings_ ? settings_->MyDiamond() : 0;
    const std::array<int, 3> prices{kSmall.gems, kMedium.gems, kBiggie.gems};
    for (size_t i = 0; i < prices.size() && i < priceText.size(); ++i) {
        if (!priceText[i]) {
            continue;
        }
        // The price shown is the price charged.
        priceText[i]->text = std::to_string(prices[i]);
        // With 20 gems, 7 and 18 stay white and 32 turns red. Having exactly the price is enough,
        // as in Buy.
        if (gems < prices[i]) {
            priceText[i]->color = colorRed;
        }
    }
    // Shown first: an animator wakes with its object, and only then knows its states.
    SetActive(mainGO, true);
    if (!animator && mainGO) {
        animator = mainGO->GetComponent<engine::Animator>();
    }
    if (animator) {
        animator->Play(kOpenState, -1, 0.0f);
    }
    // Comes after the panel is switched on: CheckVideo repeats itself only while IsOpen is true,
    // so an earlier call would look once and stop.
    CheckVideo();
}

bool PanelBoostScript::VideoReady() const {
    return adsManager_ && adsManager_->IsRewardedReady();
}

void PanelBoostScript::CheckVideo() {
    const bool ready = VideoReady();
    SetActive(loadGO, !ready);
    SetActive(unlockGO, ready);
    // Show and the timer both lead here. Dropping the pending call first keeps a single poll
    // running, however often the panel is shown.
    CancelInvoke(kCheckVideo);
    if (IsOpen()) {
        Invoke(kCheckVideo, kVideoPoll);
    }
}

void PanelBoostScript::BuySmall() {
    Buy(kSmall);
}

void PanelBoostScript::BuyMedium() {
    Buy(kMedium);
}

void PanelBoostScript::BuyBiggie() {
    Buy(kBiggie);
}

void PanelBoostScript::Buy(const Offer& offer) {
    if (!settings_) {
        return;
    }
    // Too few gems: nothing is charged, and the gem shop, if set, opens in place of this panel.
    if (settings_->MyDiamond() < offer.gems) {
        if (panelGems) {
            panelGems->Show();
        }
        Hide();
        return;
    }
    // With 20 gems, the medium pack leaves 2 and adds 9 boosts.
    settings_->MyDiamond(settings_->MyDiamond() - offer.gems);
    AddBoosts(offer.boosts);
    // The range check guards the index into kPages. The event is skipped while the chinese flag is
    // set, but the purchase still counts.
    if (!LanguageScript::chinese && currValue >= 0 && currValue < static_cast<int>(kPages.size())) {
        engine::Analytics::Events().LogEvent(kPages[currValue].bought, "size", offer.size);
    }
    if (boost_) {
        boost_->RefreshValue();
    }
    Hide();
}

// Uses settings_ unchecked, so callers must test it first, as Buy and RewardBoost do. A page
// outside the three cases adds nothing.
void PanelBoostScript::AddBoosts(int count) {
    switch (currValue) {
        case BoostScript::kShield:
            settings_->MyShield(settings_->MyShield() + count);
            break;
        case BoostScript::kSleep:
            settings_->MySleep(settings_->MySleep() + count);
            break;
        case BoostScript::kSpeed:
            settings_->MySpeed(settings_->MySpeed() + count);
            break;
        default:
            break;
    }
}

void PanelBoostScript::LaunchVideo() {
    SetActive(loadGO, true);
    SetActive(unlockGO, false);
    // The ads manager plays the video for this panel and calls RewardBoost once it is watched.
    if (adsManager_) {
        adsManager_->ShowBoost(this);
    }
}

void PanelBoostScript::RewardBoost() {
    if (!settings_) {
        return;
    }
    AddBoosts(1);
    if (!LanguageScript::chinese && currValue >= 0 && currValue < static_cast<int>(kPages.size())) {
        engine::Analytics::Events().LogEvent(kPages[currValue].rewarded);
        engine::Analytics::Events().LogEvent("rewarded_video");
    }
    if (boost_) {
        boost_->RefreshValue();
    }
    Hide();
}

void PanelBoostScript::Hide() {
    // Ends the poll at once instead of letting one more check run on a closed panel.
    CancelInvoke(kCheckVideo);
    SetActive(mainGO, false);
}

}  // namespace game
