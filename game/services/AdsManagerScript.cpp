/*
 * Runs the ad flow from service start to reward. Start launches the service, whose initialized
 * event leads to OnSdkInitialized, which subscribes the ad handlers and asks for the first ad of
 * each unit. From then on events drive the flow: a failed load schedules a retry, and an ad that
 * ends, shown or not, triggers the next load. The two showing flags tie each end event to the ad
 * that was put up, so that music, game time and the level clock are restored once per ad. Handlers
 * compare the unit name first and ignore events for other units.
 */
#include "game/services/AdsManagerScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/AdConfig.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LevelDataScript.h"
#include "game/core/LongLivedService.h"
#include "game/powerups/PanelBoostScript.h"
#include "game/progress/UnlockLevelScript.h"
#include "game/screens/PanelPauseScript.h"
#include "game/services/RGPDScript.h"

#include <algorithm>

namespace game {

namespace {

// These names are handed to Invoke as text, so each must keep matching the method it is meant to
// run; the compiler does not notice a rename.
constexpr const char* kDefineZanbo = "DefineZanbo";
constexpr double kZanboDelay = 3.0;
constexpr const char* kLoadInterstitial = "LoadInterstitial";
constexpr const char* kLoadRewarded = "LoadRewardedAd";
// The back-off doubles from 2 s up to 2^6 = 64 s.
constexpr int kMaxRetryPower = 6;
// The mark ShowAd keeps past each request that comes after it.
constexpr int kAdSpacing = 35;

void SetMusicVolume(float volume) {
    if (engine::GameObject* music = engine::GameObject::Find("Music")) {
        if (auto* source = music->GetComponent<engine::AudioSource>()) {
            source->volume = volume;
        }
    }
}

}  // namespace

// Only the instance that claims the place becomes the owner. A duplicate returns with owner_ still
// false, which makes its Start and OnDestroy do nothing, so it can neither start the service twice
// nor free the place held by the survivor.
void AdsManagerScript::Awake() {
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    owner_ = true;
    engine::Analytics::Design().Initialize();
    engine::Runtime::Current().GetOrCreateSystem<engine::AdDelivery>();
    const engine::AdAccount& account = engine::AdConfig::Current().manager;
    // A unit set in the scene wins; the configuration only fills an empty one.
    if (adUnitId.empty()) {
        adUnitId = account.interstitialUnit;
    }
    if (adUntitRewardedId.empty()) {
        adUntitRewardedId = account.rewardedUnit;
    }
}

void AdsManagerScript::Start() {
    if (!owner_) {
        return;
    }
    // Both subscriptions come before Initialize, so the event is heard even if the service answers
    // within that call. The log lambda is not tied to this object, so its token is kept for
    // Unsubscribe; UnsubscribeAll(this) covers the member handlers.
    engine::AdService& ads = engine::Ads::Service();
    logToken_ = ads.initialized.Subscribe([] { engine::Log::Info("ads: the ad service is up"); });
    ads.initialized.Subscribe(this, &AdsManagerScript::OnSdkInitialized);
    const engine::AdAccount& account = engine::AdConfig::Current().manager;
    ads.SetSdkKey(account.sdkKey);
    ads.SetUserId(account.userId);
    ads.Initialize();
    // Unanswered reads as no consent; a later answer reaches the service at once.
    ads.SetHasUserConsent(RGPDScript::personalAds);
    Invoke(kDefineZanbo, kZanboDelay);
}

void AdsManagerScript::OnDestroy() {
    if (!owner_) {
        return;
    }
    Unsubscribe();
    exist = false;
}

void AdsManagerScript::Unsubscribe() {
    engine::AdService& ads = engine::Ads::Service();
    ads.initialized.Unsubscribe(logToken_);
    ads.initialized.UnsubscribeAll(this);
    for (engine::AdUnitEvents* events : {&ads.interstitial, &ads.rewarded}) {
        events->loaded.UnsubscribeAll(this);
        events->loadFailed.UnsubscribeAll(this);
        events->displayFailed.UnsubscribeAll(this);
        events->hidden.UnsubscribeAll(this);
        events->rewardReceived.UnsubscribeAll(this);
    }
}

void AdsManagerScript::OnSdkInitialized() {
    // A second start of the service (another component starting it) sets nothing up twice.
    if (adsSetUp_) {
        return;
    }
    adsSetUp_ = true;
    engine::AdService& ads = engine::Ads::Service();
    ads.interstitial.loaded.Subscribe(this, &AdsManagerScript::OnInterstitialLoaded);
    ads.interstitial.loadFailed.Subscribe(this, &AdsManagerScript::OnInterstitialLoadFailed);
    ads.interstitial.displayFailed.Subscribe(this, &AdsManagerScript::OnInterstitialEnded);
    ads.interstitial.hidden.Subscribe(this, &AdsManagerScript::OnInterstitialEnded);
    ads.rewarded.loaded.Subscribe(this, &AdsManagerScript::OnRewardedLoaded);
    ads.rewarded.loadFailed.Subscribe(this, &AdsManagerScript::OnRewardedLoadFailed);
    ads.rewarded.displayFailed.Subscribe(this, &AdsManagerScript::OnRewardedEnded);
    ads.rewarded.hidden.Subscribe(this, &AdsManagerScript::OnRewardedEnded);
    ads.rewarded.rewardReceived.Subscribe(this, &AdsManagerScript::OnRewardReceived);
    // The first loads come after the subscriptions, so their outcome reaches the handlers and a
    // failure can start the back-off.
    LoadRewardedAd();
    LoadInterstitial();
}

// Until this timed call zanbo keeps its scene value. The stored setting can only switch it on,
// never off.
void AdsManagerScript::DefineZanbo() {
    if (engine::PlayerPrefs::GetInt("isZanbo", 0) == 1) {
        zanbo = true;
    }
}

void AdsManagerScript::LoadInterstitial() {
    engine::Ads::Service().LoadInterstitial(adUnitId);
}

void AdsManagerScript::LoadRewardedAd() {
    engine::Ads::Service().LoadRewarded(adUntitRewardedId);
}

// The counter goes up before the delay is worked out, so the first failure waits 1 << 1 = 2 s, the
// second 4 s, and the sixth and later ones 64 s. Capping the power before the shift also keeps the
// shift in range. As both units share the counter, an interstitial failure followed by a rewarded
// one makes the second wait 4 s, and a successful load of either starts again at 2 s.
void AdsManagerScript::ScheduleRetry(const char* load) {
    ++retryAttempt;
    const double delay = static_cast<double>(1 << std::min(kMaxRetryPower, retryAttempt));
    Invoke(load, delay);
}

void AdsManagerScript::OnInterstitialLoaded(const std::string& unit) {
    if (unit == adUnitId) {
        retryAttempt = 0;
    }
}

void AdsManagerScript::OnInterstitialLoadFailed(const std::string& unit, const std::string&) {
    if (unit == adUnitId) {
        ScheduleRetry(kLoadInterstitial);
    }
}

void AdsManagerScript::OnRewardedLoaded(const std::string& unit) {
    if (unit == adUntitRewardedId) {
        retryAttempt = 0;
    }
}

void AdsManagerScript::OnRewardedLoadFailed(const std::string& unit, const std::string&) {
    if (unit == adUntitRewardedId) {
        ScheduleRetry(kLoadRewarded);
    }
}

void AdsManagerScript::ShowAd() {
    const int now = static_cast<int>(engine::Time::realtimeSinceStartup());
    if (now >= startTime) {
        startTime = now + kAdSpacing;
    }
    ForceAds();
}

// Without a ready ad, or with one already up, this returns before touching anything, so nothing is
// left muted or frozen. The flag and the holds are set before the ad is shown, because
// OnInterstitialEnded undoes them only while the flag is set.
void AdsManagerScript::ForceAds() {
    engine::AdService& ads = engine::Ads::Service();
    if (interstitialShowing_ || !ads.IsInterstitialReady(adUnitId)) {
        return;
    }
    interstitialShowing_ = true;
    StopMusic();
    engine::Time::SetTimeScale(0.0f);
    // The level clock runs on real time, which the ad does not stop: it counts as a pause.
    heldLevel_ = nullptr;
    if (engine::GameObject* level = engine::GameObject::Find("LevelData")) {
        heldLevel_ = level->GetComponent<LevelDataScript>();
        if (heldLevel_) {
            heldLevel_->InterstitialShown(true);
        }
    }
    ads.ShowInterstitial(adUnitId);
}

void AdsManagerScript::OnInterstitialEnded(const std::string& unit) {
    if (unit != adUnitId) {
        return;
    }
    // Hidden and display-failed events both arrive here. Clearing the flag first means a second
    // end event for the same ad restores nothing again, though it still asks for a load.
    // heldLevel_ is tested because there may have been no level to hold.
    if (interstitialShowing_) {
        interstitialShowing_ = false;
        engine::Time::SetTimeScale(1.0f);
        AllowMusic();
        if (heldLevel_) {
            heldLevel_->InterstitialShown(false);
        }
        heldLevel_ = nullptr;
    }
    LoadInterstitial();
}

bool AdsManagerScript::IsRewardedReady() const {
    return !zanbo && engine::Ads::Service().IsRewardedReady(adUntitRewardedId);
}

bool AdsManagerScript::ShowRewarded(Rewarded kind) {
    engine::AdService& ads = engine::Ads::Service();
    if (rewardedShowing_ || !ads.IsRewardedReady(adUntitRewardedId)) {
        return false;
    }
    // The kind is the one of the video shown: a request that shows nothing changes nothing.
    currRewarded = kind;
    rewardedShowing_ = true;
    StopMusic();
    ads.ShowRewarded(adUntitRewardedId);
    return true;
}

// The panel is stored only once a video is really put up. A refused request therefore cannot
// replace the panel waiting for the video already on screen.
void AdsManagerScript::ShowRewardedUnlock(UnlockLevelScript* tmp) {
    if (ShowRewarded(level)) {
        unlockLevel = tmp;
    }
}

void AdsManagerScript::ShowBoost(PanelBoostScript* tmp) {
    if (ShowRewarded(boost)) {
        panelBoost = tmp;
    }
}

void AdsManagerScript::OnRewardReceived(const std::string& unit) {
    if (unit != adUntitRewardedId || !rewardedShowing_) {
        return;
    }
    // A panel whose scene is gone has nothing left to pay: the reward is dropped.
    if (currRewarded == level && unlockLevel) {
        // The reference is emptied before the panel is paid, so a repeated reward event for the
        // same video finds no panel and pays nothing.
        UnlockLevelScript* panel = unlockLevel.get();
        unlockLevel = nullptr;
        panel->ForceBuy();
    } else if (currRewarded == boost && panelBoost) {
        PanelBoostScript* panel = panelBoost.get();
        panelBoost = nullptr;
        panel->RewardBoost();
    }
    AllowMusic();
}

void AdsManagerScript::OnRewardedEnded(const std::string& unit) {
    if (unit != adUntitRewardedId) {
        return;
    }
    // Clearing the flag also ends the time in which OnRewardReceived accepts a reward. A video
    // closed without a reward gets its music back here.
    if (rewardedShowing_) {
        rewardedShowing_ = false;
        AllowMusic();
    }
    LoadRewardedAd();
}

void AdsManagerScript::DefinePausePanel(PanelPauseScript* panel) {
    panelPauseScript = panel;
    pauseAvailable = true;
}

// Only the flag is lowered; panelPauseScript keeps its last value, so pauseAvailable is what tells
// whether a panel is registered.
void AdsManagerScript::RemovePause() {
    pauseAvailable = false;
}

void AdsManagerScript::LoadsEndTuto() {}

void AdsManagerScript::StopMusic() {
    SetMusicVolume(0.0f);
}

void AdsManagerScript::AllowMusic() {
    SetMusicVolume(1.0f);
}

}  // namespace game
