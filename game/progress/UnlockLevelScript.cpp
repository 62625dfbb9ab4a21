/*
 * Runs the panel that sells one locked level for gems or for a rewarded video. Show sets the level
 * and the price factor, which Buy and ForceBuy read later, so it has to come first. While the
 * panel is open, CheckVideo polls the ads manager and swaps the video button with the waiting
 * sign. Both ways of paying call ForceUnlock on the unlock manager and then Close, which also
 * stops the poll.
 */
#include "game/progress/UnlockLevelScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/LevelUnlockManagerScript.h"
#include "game/services/AdsManagerScript.h"

#include <string>

namespace game {

namespace {

constexpr const char* kCheckVideo = "CheckVideo";
constexpr double kVideoPoll = 0.5;
constexpr const char* kOpenState = "popUpPanelUpgrade";
constexpr float kBossFactor = 2.0f;
const glm::vec4 kWhite{1.0f};

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void UnlockLevelScript::Start() {
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
    if (mainGO) {
        myAnimator_ = mainGO->GetComponent<engine::Animator>();
    }
    if (!menuManager) {
        menuManager = engine::GameObject::Find("MenuManager");
    }
    if (engine::GameObject* ads = engine::GameObject::Find("AdsManager")) {
        adsManager_ = ads->GetComponent<AdsManagerScript>();
    }
    // The back key closes the offer; only while it shows does the press count as taken.
    PanelManagerScript::Add(this, &UnlockLevelScript::Close, &UnlockLevelScript::IsOpen);
}

void UnlockLevelScript::OnDestroy() {
    PanelManagerScript::Remove(this, &UnlockLevelScript::Close);
}

bool UnlockLevelScript::IsOpen() const {
    return mainGO && mainGO->activeSelf();
}

bool UnlockLevelScript::IsBoss() const {
    // The exact float comparison holds because Show assigns this same constant; 1.0 stands for an
    // ordinary level.
    return multi == kBossFactor;
}

int UnlockLevelScript::Price() const {
    // 12 gems for an ordinary level, 2 * 12 = 24 for a boss.
    return static_cast<int>(multi * kPrice);
}

void UnlockLevelScript::Show(int value) {
    // Shown first: an animator wakes with its object, and only then knows its states.
    SetActive(mainGO, true);
    if (myAnimator_) {
        myAnimator_->Play(kOpenState, -1, 0.0f);
    }
    level = value;
    multi = LevelUnlockManagerScript::IsBossLevel(value) ? kBossFactor : 1.0f;
    if (textPrice) {
        textPrice->text = std::to_string(Price());
        // Without a wallet the price shows in red, as if the gems fell short; exactly enough gems
        // keep it white.
        const bool cannotPay = !settings_ || Price() > settings_->MyDiamond();
        textPrice->color = cannotPay ? redColor : kWhite;
    }
    CheckVideo();
}

void UnlockLevelScript::CheckVideo() {
    const bool ready = adsManager_ && adsManager_->IsRewardedReady();
    SetActive(loadGO, !ready);
    SetActive(unlockGO, ready);
    // Dropping the pending call first leaves one poll at a time, even when Show calls in between.
    // Once the panel is hidden nothing is scheduled, so the chain ends.
    CancelInvoke(kCheckVideo);
    if (IsOpen()) {
        Invoke(kCheckVideo, kVideoPoll);
    }
}

void UnlockLevelScript::Buy() {
    if (settings_ && settings_->MyDiamond() >= Price()) {
        if (unlockManager) {
            unlockManager->ForceUnlock(level);
        }
        if (textPrice) {
            textPrice->color = redColor;
        }
        // With 30 gems and a boss level, 6 are left.
        settings_->MyDiamond(settings_->MyDiamond() - Price());
        Close();
        if (!LanguageScript::chinese) {
            engine::Analytics::Events().LogEvent(
                IsBoss() ? "emerald_unlock_boss" : "emerald_unlock_level", "level", level);
        }
        return;
    }
    // Too few gems, or no wallet: the player is sent to the gem shop and the level stays locked.
    if (menuManager) {
        menuManager->SendMessage("GoShopGems");
    }
    Close();
}

void UnlockLevelScript::LaunchVideo() {
    SetActive(loadGO, true);
    SetActive(unlockGO, false);
    // The manager plays the video for this panel and calls ForceBuy once it is watched.
    if (adsManager_) {
        adsManager_->ShowRewardedUnlock(this);
    }
}

// Takes no gems: the watched video is the payment. It unlocks the level held in `level`, as set by
// Show.
void UnlockLevelScript::ForceBuy() {
    if (unlockManager) {
        unlockManager->ForceUnlock(level);
    }
    Close();
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent(IsBoss() ? "rewarded_unlock_boss"
                                                      : "rewarded_unlock_level");
        engine::Analytics::Events().LogEvent("rewarded_video");
    }
}

void UnlockLevelScript::Close() {
    SetActive(loadGO, true);
    SetActive(unlockGO, false);
    SetActive(mainGO, false);
    CancelInvoke(kCheckVideo);
}

}  // namespace game
