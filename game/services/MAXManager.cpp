/*
 * Runs the ads from start-up to reload. Awake hands the account to the ad service, whose
 * initialized event leads to the consent flags and then to the first load of both full-screen
 * kinds. Showing an ad stores the caller's callbacks; the service's events later call the fitting
 * one, drop the others and ask for the next ad, while failed loads are retried after a growing
 * delay. Both kinds reset one shared clock, which holds back the next interstitial.
 */
#include "game/services/MAXManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/AdConfig.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Ads.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/SaveHandler.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

constexpr int kMaxRetryPower = 6;
constexpr unsigned kBannerBackground = 0xFFFFFF;
// The consent dialog's stored answer: 0 allows tailored ads, 1 refuses them.
constexpr const char* kPersonalAdsKey = "personalAds";

// Doubles with each failure in a row and then stays level: attempt 1 gives 2, attempt 2 gives 4,
// attempt 6 and later give 64. The cap also keeps the shift within the range of an int.
double RetryDelay(int attempt) {
    return static_cast<double>(1 << std::min(kMaxRetryPower, attempt));
}

float Now() {
    return static_cast<float>(engine::Time::time());
}

// Moves a callback out before calling it: it may well ask for the next ad.
template <typename F, typename... Args>
void CallOnce(F& callback, Args... args) {
    F taken = std::move(callback);
    callback = nullptr;
    if (taken) {
        taken(args...);
    }
}

}  // namespace

void MAXManager::Awake() {
    if (Instance) {
        engine::Destroy(&gameObject());
        engine::Log::Warning("MAXManager instance already exists, destroying additional instance.");
        return;
    }
    // A duplicate has returned by now with owner_ still false, so its OnDestroy neither clears
    // Instance nor touches the subscriptions.
    owner_ = true;
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    engine::Runtime::Current().GetOrCreateSystem<engine::AdDelivery>();
    const engine::AdAccount& account = engine::AdConfig::Current().mediation;
    interstitialUnit_ = account.interstitialUnit;
    rewardedUnit_ = account.rewardedUnit;
    bannerUnit_ = account.bannerUnit;
    engine::AdService& ads = engine::Ads::Service();
    // Subscribed before Initialize, so the event is not missed if it is raised during that call.
    ads.initialized.Subscribe(this, &MAXManager::OnSdkInitialized);
    ads.SetSdkKey(account.sdkKey);
    ads.Initialize();
    // Starts the clock at launch, so the first interstitial also has to wait for the full step.
    m_LastInterstitialTime = Now();
}

void MAXManager::OnDestroy() {
    if (!owner_) {
        return;
    }
    engine::AdService& ads = engine::Ads::Service();
    ads.initialized.UnsubscribeAll(this);
    for (engine::AdUnitEvents* events : {&ads.interstitial, &ads.rewarded}) {
        events->loaded.UnsubscribeAll(this);
        events->loadFailed.UnsubscribeAll(this);
        events->displayFailed.UnsubscribeAll(this);
        events->hidden.UnsubscribeAll(this);
        events->rewardReceived.UnsubscribeAll(this);
    }
    Instance = nullptr;
}

void MAXManager::OnSdkInitialized() {
    if (!SaveHandler::LoadValue(acceptedPrivacyKey, false)) {
        engine::AdService& ads = engine::Ads::Service();
        // The player's own answer, and no consent while there is none yet; the acceptance is
        // recorded only once there is an answer to record, so that it reaches the service.
        const bool answered = engine::PlayerPrefs::HasKey(kPersonalAdsKey);
        ads.SetHasUserConsent(answered && engine::PlayerPrefs::GetInt(kPersonalAdsKey, 0) == 0);
        ads.SetIsAgeRestrictedUser(false);
        ads.SetDoNotSell(false);
        if (answered) {
            SaveHandler::SaveValue(acceptedPrivacyKey, true, true);
        }
    }
    // Comes last, so that the consent flags are set before the first ad is requested.
    InitializeAllAds();
}

void MAXManager::InitializeAllAds() {
    // Guards against a repeated initialized event, which would otherwise subscribe the handlers a
    // second time and start extra loads.
    if (m_AreAdsInitialized) {
        return;
    }
    m_AreAdsInitialized = true;
    InitializeRewardedAds();
    InitializeInterstitialAds();
}

void MAXManager::InitializeRewardedAds() {
    engine::AdUnitEvents& events = engine::Ads::Service().rewarded;
    events.loaded.Subscribe(this, &MAXManager::OnRewardedLoaded);
    events.loadFailed.Subscribe(this, &MAXManager::OnRewardedLoadFailed);
    events.displayFailed.Subscribe(this, &MAXManager::OnRewardedDisplayFailed);
    events.hidden.Subscribe(this, &MAXManager::OnRewardedHidden);
    events.rewardReceived.Subscribe(this, &MAXManager::OnRewardReceived);
    LoadRewardedAd();
}

void MAXManager::InitializeInterstitialAds() {
    engine::AdUnitEvents& events = engine::Ads::Service().interstitial;
    events.loaded.Subscribe(this, &MAXManager::OnInterstitialLoaded);
    events.loadFailed.Subscribe(this, &MAXManager::OnInterstitialLoadFailed);
    events.displayFailed.Subscribe(this, &MAXManager::OnInterstitialDisplayFailed);
    events.hidden.Subscribe(this, &MAXManager::OnInterstitialHidden);
    LoadInterstitial();
}

// InitializeAllAds does not create the banner; that takes this separate call.
void MAXManager::InitializeBannerAds() {
    engine::AdService& ads = engine::Ads::Service();
    ads.CreateBanner(bannerUnit_, kBannerBackground);
    ads.ShowBanner(bannerUnit_);
}

void MAXManager::ShowBanner(bool _IsShow) {
    if (_IsShow) {
        engine::Ads::Service().ShowBanner(bannerUnit_);
    } else {
        engine::Ads::Service().HideBanner(bannerUnit_);
    }
}

void MAXManager::LoadInterstitial() {
    engine::Ads::Service().LoadInterstitial(interstitialUnit_);
}

void MAXManager::LoadRewardedAd() {
    engine::Ads::Service().LoadRewarded(rewardedUnit_);
}

// Needs a loaded ad and enough time since the last one. Rewarded ads set the same clock when they
// close or fail to show, so they postpone the interstitial too.
bool MAXManager::IsInterstitialReady() const {
    return engine::Ads::Service().IsInterstitialReady(interstitialUnit_) &&
           Now() - m_LastInterstitialTime >= m_InterstitialsStep;
}

void MAXManager::ShowInterstitialAd(SimpleAdCallback _DismissedCallback,
                                    SimpleAdCallback _InterstitialDisplayFailedCallback) {
    // Stored before the show call, since the service may answer during it. Readiness is not tested
    // here; that is the caller's part, through IsInterstitialReady.
    m_InterstitialDismissedCallback = std::move(_DismissedCallback);
    m_InterstitialDisplayFailedCallback = std::move(_InterstitialDisplayFailedCallback);
    engine::Ads::Service().ShowInterstitial(interstitialUnit_);
}

bool MAXManager::IsRewardedAdReady() const {
    return engine::Ads::Service().IsRewardedReady(rewardedUnit_);
}

void MAXManager::ShowRewardedAd(RewardedDismissedCallback _DismissedCallback,
                                SimpleAdCallback _ReceivedCallback,
                                SimpleAdCallback _RewardedDisplayFailedCallback) {
    m_RewardedDismissedCallback = std::move(_DismissedCallback);
    m_RewardedReceivedRewardCallback = std::move(_ReceivedCallback);
    m_RewardedDisplayFailedCallback = std::move(_RewardedDisplayFailedCallback);
    engine::Ads::Service().ShowRewarded(rewardedUnit_);
}

void MAXManager::OnInterstitialLoaded(const std::string& unit) {
    // The event names its unit, and only this manager's own may reset the count. A successful load
    // brings the next retry delay back to its shortest.
    if (unit == interstitialUnit_) {
        retryAttemptInterstitial = 0;
    }
}

void MAXManager::OnInterstitialLoadFailed(const std::string& unit, const std::string&) {
    if (unit == interstitialUnit_) {
        ++retryAttemptInterstitial;
        // The method is named by a string, so renaming LoadInterstitial means changing it here as
        // well; the same holds for LoadRewardedAd below.
        Invoke("LoadInterstitial", RetryDelay(retryAttemptInterstitial));
    }
}

void MAXManager::OnInterstitialDisplayFailed(const std::string& unit) {
    if (unit != interstitialUnit_) {
        return;
    }
    // A shown ad ends in one of two ways, so the callback for the other outcome is dropped before
    // this one is called.
    m_InterstitialDismissedCallback = nullptr;
    CallOnce(m_InterstitialDisplayFailedCallback);
    LoadInterstitial();
    m_LastInterstitialTime = Now();
}

void MAXManager::OnInterstitialHidden(const std::string& unit) {
    if (unit != interstitialUnit_) {
        return;
    }
    m_InterstitialDisplayFailedCallback = nullptr;
    CallOnce(m_InterstitialDismissedCallback);
    LoadInterstitial();
    // Set when the ad has closed, so the time spent watching it does not count towards the gap.
    m_LastInterstitialTime = Now();
}

void MAXManager::OnRewardedLoaded(const std::string& unit) {
    if (unit == rewardedUnit_) {
        retryAttemptRewarded = 0;
    }
}

void MAXManager::OnRewardedLoadFailed(const std::string& unit, const std::string&) {
    if (unit == rewardedUnit_) {
        ++retryAttemptRewarded;
        Invoke("LoadRewardedAd", RetryDelay(retryAttemptRewarded));
    }
}

void MAXManager::OnRewardReceived(const std::string& unit) {
    if (unit != rewardedUnit_) {
        return;
    }
    // Kept until the ad closes: OnRewardedHidden passes it to the dismissed callback, which so
    // learns whether the reward was earned.
    m_IsRewardReceived = true;
    if (m_RewardedReceivedRewardCallback) {
        m_RewardedReceivedRewardCallback();
    }
}

void MAXManager::ClearRewardedCallbacks() {
    m_RewardedDismissedCallback = nullptr;
    m_RewardedReceivedRewardCallback = nullptr;
    m_RewardedDisplayFailedCallback = nullptr;
    m_InterstitialDismissedCallback = nullptr;
    m_InterstitialDisplayFailedCallback = nullptr;
}

void MAXManager::OnRewardedHidden(const std::string& unit) {
    if (unit != rewardedUnit_) {
        return;
    }
    // The callback and the flag are taken out and everything is reset before the call. The
    // callback may itself show another rewarded ad, and clearing afterwards would wipe the
    // callbacks just stored for it.
    RewardedDismissedCallback dismissed = std::move(m_RewardedDismissedCallback);
    const bool earned = m_IsRewardReceived;
    m_IsRewardReceived = false;
    ClearRewardedCallbacks();
    if (dismissed) {
        dismissed(earned);
    }
    LoadRewardedAd();
    m_LastInterstitialTime = Now();
}

void MAXManager::OnRewardedDisplayFailed(const std::string& unit) {
    if (unit != rewardedUnit_) {
        return;
    }
    // Same order as in OnRewardedHidden. The dismissed callback is dropped uncalled, so the caller
    // hears of the failure only through this one.
    SimpleAdCallback failed = std::move(m_RewardedDisplayFailedCallback);
    ClearRewardedCallbacks();
    if (failed) {
        failed();
    }
    LoadRewardedAd();
    m_LastInterstitialTime = Now();
}

}  // namespace game
