#pragma once

#include "engine/core/Event.h"

#include <string>

namespace engine {

class AdOverlaySource;

// The notifications of one format of ad unit, raised with the unit's id. Every one arrives on
// the main thread, from the service's Update, so handlers may touch the world freely.
struct AdUnitEvents {
    Event<const std::string&> loaded;
    // The unit and why (no fill, network error).
    Event<const std::string&, const std::string&> loadFailed;
    Event<const std::string&> displayed;
    Event<const std::string&> displayFailed;
    Event<const std::string&> clicked;
    Event<const std::string&> hidden;
    // Rewarded videos only: watched to the end, and what the showing earned.
    Event<const std::string&> rewardReceived;
    Event<const std::string&, double> revenuePaid;
};

// The ad-mediation service: started once with a key and a user id, then loads, tells and shows
// interstitials and rewarded videos by ad unit id. Calls return at once; what they lead to comes
// back through the events, on real time, while game time may stand still.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    // `initialized` follows; a second call raises it again once the service is up.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // The privacy flags; accepted at any time, they apply to the loads that follow.
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsRewardedReady(const std::string& unit) const = 0;
    virtual void ShowRewarded(const std::string& unit) = 0;
    // A banner along the bottom of the screen, on a background colour (0xRRGGBB).
    virtual void CreateBanner(const std::string& unit, unsigned background) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    // Delivers what is due at `realtime` (seconds since start, unscaled).
    virtual void Update(double realtime) = 0;
    // What a service that draws its own ads puts over the window; null for one that does not.
    virtual AdOverlaySource* overlay() { return nullptr; }

    Event<> initialized;
    AdUnitEvents interstitial;
    AdUnitEvents rewarded;
};

}  // namespace engine
