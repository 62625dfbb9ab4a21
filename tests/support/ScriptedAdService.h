#pragma once

#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdService.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// An ad service for tests: it records every call with the real time of the frame it came in,
// answers loads and starts as told, and lets the test say when an ad is shown, fails, pays or
// closes. What it answers by itself arrives at the next Update, as a real service's would.
class ScriptedAdService : public AdService {
public:
    // How a load is answered at the next Update; Wait leaves it to Fill or FailLoad.
    enum class Answer { Wait, Fill, Fail };

    struct Call {
        std::string what;  // "initialize", "load", "show"
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        double realtime = 0.0;
    };

    Answer interstitialLoads = Answer::Wait;
    Answer rewardedLoads = Answer::Wait;
    // Initialize is answered at the next Update; off, FinishInitialize does it.
    bool answersInitialize = true;
    // An ad shown closes in the same Update that says it is displayed, unpaid.
    bool closesShownAds = false;

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetUserId(const std::string& id) override { userId = id; }
    void Initialize() override;
    bool IsInitialized() const override { return initializedFlag; }
    void SetHasUserConsent(bool value) override;
    void SetIsAgeRestrictedUser(bool value) override { ageRestricted = value; }
    void SetDoNotSell(bool value) override { doNotSell = value; }

    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewarded(const std::string& unit) override;
    bool IsRewardedReady(const std::string& unit) const override;
    void ShowRewarded(const std::string& unit) override;
    void CreateBanner(const std::string& unit, unsigned background) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void Update(double realtime) override;

    // The test's hand, each raised at once.
    void FinishInitialize();
    void Fill(AdFormat format, const std::string& unit);
    void FailLoad(AdFormat format, const std::string& unit);
    void FailDisplay(AdFormat format, const std::string& unit);
    void Reward(const std::string& unit);
    void Hide(AdFormat format, const std::string& unit);

    // The calls named `what` (of one format, when given), in order.
    std::vector<Call> CallsOf(const std::string& what) const;
    std::vector<Call> CallsOf(const std::string& what, AdFormat format) const;
    // The unit on screen, empty when none.
    const std::string& showing() const { return showing_; }

    std::vector<Call> calls;
    std::string sdkKey;
    std::string userId;
    // Every consent given, in order.
    std::vector<bool> consents;
    bool ageRestricted = false;
    bool doNotSell = false;
    bool initializedFlag = false;
    bool bannerShown = false;
    unsigned bannerBackground = 0;

private:
    AdUnitEvents& EventsOf(AdFormat format) {
        return format == AdFormat::Interstitial ? interstitial : rewarded;
    }
    void Record(const std::string& what, AdFormat format, const std::string& unit);
    void Load(AdFormat format, const std::string& unit, Answer answer);
    void Show(AdFormat format, const std::string& unit);

    std::map<std::pair<AdFormat, std::string>, bool> ready_;
    std::vector<std::function<void()>> queued_;
    std::string showing_;
    double now_ = 0.0;
};

}  // namespace engine
