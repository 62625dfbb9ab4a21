/*
 * Holds the process-wide pointer to the ad service and feeds that service its time. Service falls
 * back to a static silent object while no service is set, so callers need no null check.
 * AdDelivery looks the service up afresh in each BeginFrame, so a replacement gets its updates
 * from the next frame on.
 */
#include "engine/platform/Ads.h"

#include "engine/core/Time.h"
#include "engine/platform/AdService.h"

namespace engine {
namespace {

// It raises no events either, so code that waits for initialized or loadFailed hears nothing.
class SilentAdService : public AdService {
public:
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void Initialize() override {}
    bool IsInitialized() const override { return false; }
    void SetHasUserConsent(bool) override {}
    void SetIsAgeRestrictedUser(bool) override {}
    void SetDoNotSell(bool) override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void LoadRewarded(const std::string&) override {}
    bool IsRewardedReady(const std::string&) const override { return false; }
    void ShowRewarded(const std::string&) override {}
    void CreateBanner(const std::string&, unsigned) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void Update(double) override {}
};

SilentAdService gSilent;
AdService* gService = nullptr;

}  // namespace

AdService& Ads::Service() {
    return gService ? *gService : gSilent;
}

void Ads::SetService(AdService* service) {
    gService = service;
}

AdDelivery::AdDelivery(Runtime& runtime) : runtime_(runtime) {}

void AdDelivery::BeginFrame() {
    // The callable source wins when one is set; otherwise the clock's stored realtime is used.
    Ads::Service().Update(runtime_.clock().realtimeSource ? runtime_.clock().realtimeSource()
                                                          : runtime_.clock().realtime);
}

}  // namespace engine
