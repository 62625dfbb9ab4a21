#pragma once

#include "engine/platform/AdConfig.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdService.h"

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace engine {

// The ad service of the desktop: house ads made from the game's own pictures, loaded after a
// latency, found or not by the fill rate, failing by the failure rate, and shown full screen
// over the window with a countdown and a close button, on the real-time clock. An interstitial
// may be closed after a few seconds; a rewarded video pays only once its countdown is over,
// and closing it earlier hides it unpaid.
class LocalAdNetwork : public AdService, public AdOverlaySource {
public:
    explicit LocalAdNetwork(LocalNetworkConfig config);

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void SetUserId(const std::string& id) override { userId_ = id; }
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }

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
    AdOverlaySource* overlay() override { return this; }

    const AdOverlayState& overlayState() const override { return state_; }
    void RequestClose() override;
    void Click() override;
    void SetSelfClosing(bool on) override { selfClosing_ = on; }

    bool hasUserConsent() const { return consent_; }
    bool isAgeRestrictedUser() const { return ageRestricted_; }
    bool doNotSell() const { return doNotSell_; }
    const std::string& sdkKey() const { return sdkKey_; }
    const std::string& userId() const { return userId_; }

private:
    enum class Status { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        Status status = Status::Idle;
        double due = 0.0;
        // Waits for the service to be up before it counts its latency.
        bool waitsForStart = false;
        size_t creative = 0;
    };

    void Load(const std::string& unit, AdFormat format);
    bool IsReady(const std::string& unit, AdFormat format) const;
    void Show(const std::string& unit, AdFormat format);
    AdUnitEvents& EventsOf(AdFormat format) {
        return format == AdFormat::Interstitial ? interstitial : rewarded;
    }
    double Draw();
    void FinishLoad(const std::string& id);
    void Advance(double realtime);
    void Close();

    LocalNetworkConfig config_;
    std::mt19937 random_;
    std::map<std::string, Unit> units_;
    // What the calls of a frame lead to, delivered at the next Update in the order asked.
    std::vector<std::function<void()>> queued_;
    AdOverlayState state_;
    std::string showing_;
    double shownAt_ = -1.0;
    double now_ = 0.0;
    double initDue_ = 0.0;
    bool initialized_ = false;
    bool starting_ = false;
    bool closeAsked_ = false;
    bool selfClosing_ = false;
    bool consent_ = false;
    bool ageRestricted_ = false;
    bool doNotSell_ = false;
    std::string banner_;
    std::string sdkKey_;
    std::string userId_;
};

}  // namespace engine
