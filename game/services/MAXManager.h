#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace game {

// A second, self-contained starter of the ad service with its own account: it records the
// player's privacy answer once, keeps one rewarded video and one interstitial loaded, spaces
// interstitials by 30 s of game time and offers a bottom banner. The game's own ad flows go
// through AdsManagerScript; no shipped scene holds this one.
class MAXManager : public engine::Component {
public:
    using SimpleAdCallback = std::function<void()>;
    using RewardedDismissedCallback = std::function<void(bool)>;

    static constexpr const char* acceptedPrivacyKey = "PRIVACY_CHECK_ACCEPT_KEY";

    inline static engine::Ref<MAXManager> Instance;

    bool m_AreAdsInitialized = false;
    float m_InterstitialsStep = 30.0f;
    RewardedDismissedCallback m_RewardedDismissedCallback;
    SimpleAdCallback m_RewardedReceivedRewardCallback;
    SimpleAdCallback m_RewardedDisplayFailedCallback;
    bool m_IsRewardReceived = false;
    SimpleAdCallback m_InterstitialDismissedCallback;
    SimpleAdCallback m_InterstitialDisplayFailedCallback;
    float m_LastInterstitialTime = 0.0f;
    int retryAttemptInterstitial = 0;
    int retryAttemptRewarded = 0;

    void Awake() override;
    void OnDestroy() override;

    void InitializeAllAds();
    void InitializeRewardedAds();
    void InitializeInterstitialAds();
    void InitializeBannerAds();
    void ShowBanner(bool _IsShow);
    bool IsInterstitialReady() const;
    void ShowInterstitialAd(SimpleAdCallback _DismissedCallback,
                            SimpleAdCallback _InterstitialDisplayFailedCallback);
    bool IsRewardedAdReady() const;
    void ShowRewardedAd(RewardedDismissedCallback _DismissedCallback,
                        SimpleAdCallback _ReceivedCallback,
                        SimpleAdCallback _RewardedDisplayFailedCallback);
    // The next ad of each unit (also the back-off's timed calls).
    void LoadInterstitial();
    void LoadRewardedAd();

private:
    void OnSdkInitialized();
    void OnInterstitialLoaded(const std::string& unit);
    void OnInterstitialLoadFailed(const std::string& unit, const std::string& error);
    void OnInterstitialDisplayFailed(const std::string& unit);
    void OnInterstitialHidden(const std::string& unit);
    void OnRewardedLoaded(const std::string& unit);
    void OnRewardedLoadFailed(const std::string& unit, const std::string& error);
    void OnRewardedDisplayFailed(const std::string& unit);
    void OnRewardedHidden(const std::string& unit);
    void OnRewardReceived(const std::string& unit);
    void ClearRewardedCallbacks();

    std::string interstitialUnit_;
    std::string rewardedUnit_;
    std::string bannerUnit_;
    bool owner_ = false;
};

}  // namespace game
