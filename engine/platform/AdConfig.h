#pragma once

#include <string>
#include <vector>

namespace engine {

// One house ad of the local network: a full-screen picture of the game's own and its words.
struct HouseCreative {
    std::string sprite;
    std::string title;
    std::string line;
};

// How the local ad network behaves: how slow, how often it has an ad, how often it fails.
struct LocalNetworkConfig {
    // Seed of its own draws, so that a run with the same input meets the same ads.
    unsigned seed = 1;
    double initLatency = 0.5;
    double loadLatency = 1.5;
    // Of the loads that reach the network, the share that finds an ad.
    double fillRate = 1.0;
    // The share of loads that fail before asking for an ad, and of shows that fail to start.
    double failureRate = 0.0;
    double displayFailureRate = 0.0;
    // An interstitial's close button comes after this; a rewarded video pays after its length
    // and may be closed, unpaid, from rewardedCloseAfter on.
    double interstitialCloseAfter = 5.0;
    double rewardedLength = 15.0;
    double rewardedCloseAfter = 2.0;
    // What one showing earns, in the currency's units.
    double revenue = 0.01;
    std::vector<HouseCreative> creatives;
};

// The ad account of one component that starts the service: its key, its user and its units.
struct AdAccount {
    std::string sdkKey;
    std::string userId;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::string bannerUnit;
};

// content/config/ads.json: the accounts of the ads manager ("manager") and of the mediation
// start-up ("mediation"), and the local network ("localNetwork"). The values are the
// publisher's configuration, never code.
struct AdConfig {
    static constexpr const char* kFile = "config/ads.json";

    AdAccount manager;
    AdAccount mediation;
    LocalNetworkConfig network;

    // The file under the content folder; throws ContentError naming it when it cannot be used.
    // A missing file gives empty accounts and a network with no creatives.
    static AdConfig Load(const std::string& contentDir);
    // The same, read once per process from Application::contentPath(); a bad file is logged and
    // read as missing, since ads are never worth stopping the game for.
    static const AdConfig& Current();
};

}  // namespace engine
