/*
 * Drives the local ad network on a clock the tests advance by hand, and checks the order of its
 * notifications and the state of its overlay. A test builds a network from a config, starts it,
 * waits out the start and load latencies, then shows an ad and asks for it to close. Time passes
 * for the network only through Update, so nothing here waits in real time. The notifications of
 * both formats go into one list, so their order relative to each other is checked too. The last
 * tests read the ad configuration, from written samples and from the game's content.
 */
#include "engine/platform/AdConfig.h"
#include "engine/platform/LocalAdNetwork.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A frame a power of two long, so the clock lands on every time the tests name exactly.
constexpr double kFrame = 0.125;

// With a full fill rate and no failures, chance plays no part in a load, so the tests can count on
// exact times. A test that wants chance changes the rates on its copy.
LocalNetworkConfig Sure() {
    LocalNetworkConfig config;
    config.initLatency = 0.5;
    config.loadLatency = 1.0;
    config.fillRate = 1.0;
    config.failureRate = 0.0;
    config.interstitialCloseAfter = 5.0;
    config.rewardedLength = 15.0;
    config.rewardedCloseAfter = 2.0;
    config.creatives = {{"ad_skins", "Title", "Line"}};
    return config;
}

// The network on a clock of its own, with every notification written down in order.
class LocalAdNetworkTest : public ::testing::Test {
protected:
    void Build(LocalNetworkConfig config) {
        // Replaces any network built before, and its subscriptions with it, which is why they are
        // all made again here. The clock and the list of notifications are left as they were, so a
        // test that builds twice resets them itself.
        network.emplace(std::move(config));
        LocalAdNetwork& n = *network;
        n.initialized.Subscribe([this] { heard.push_back("initialized"); });
        for (const auto& unit : {std::pair{&n.interstitial, std::string("interstitial")},
                                 std::pair{&n.rewarded, std::string("rewarded")}}) {
            // Named copies: lambdas cannot capture a structured binding before clang 16.
            AdUnitEvents* events = unit.first;
            const std::string name = unit.second;
            events->loaded.Subscribe(
                [this, name](const std::string&) { heard.push_back(name + " loaded"); });
            events->loadFailed.Subscribe([this, name](const std::string&, const std::string& why) {
                heard.push_back(name + " failed: " + why);
            });
            events->displayed.Subscribe(
                [this, name](const std::string&) { heard.push_back(name + " displayed"); });
            events->displayFailed.Subscribe(
                [this, name](const std::string&) { heard.push_back(name + " display failed"); });
            events->hidden.Subscribe(
                [this, name](const std::string&) { heard.push_back(name + " hidden"); });
            events->rewardReceived.Subscribe(
                [this, name](const std::string&) { heard.push_back(name + " reward"); });
        }
    }

    void Run(double seconds) {
        const double end = now + seconds;
        // The small slack keeps rounding from adding a frame: 0.5 seconds is exactly four updates
        // of 0.125.
        while (now < end - 1e-9) {
            now += kFrame;
            network->Update(now);
        }
    }

    // Started and with one ad of each kind loaded.
    void Loaded() {
        network->Initialize();
        // Waits out the start latency first, so that the 1.0 seconds below cover the whole load
        // latency.
        Run(0.5);
        network->LoadInterstitial("i");
        network->LoadRewarded("r");
        Run(1.0);
        // A failed assertion here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(network->IsInterstitialReady("i"));
        ASSERT_TRUE(network->IsRewardedReady("r"));
        // Drops the start and load notifications, so a test compares only what its own steps
        // cause.
        heard.clear();
    }

    bool Heard(const std::string& what) const {
        return std::find(heard.begin(), heard.end(), what) != heard.end();
    }

    std::optional<LocalAdNetwork> network;
    std::vector<std::string> heard;
    double now = 0.0;
};

TEST_F(LocalAdNetworkTest, StartsAndLoadsAfterItsLatencies) {
    Build(Sure());
    // Asked before the service is up, the load waits for it and then counts its latency.
    network->LoadInterstitial("i");
    network->Initialize();
    // One frame short of the start latency of 0.5.
    Run(0.375);
    EXPECT_FALSE(network->IsInitialized());
    Run(0.125);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(heard, std::vector<std::string>{"initialized"});
    // The load counts from the start at 0.5 and is due at 1.5. This run ends at 1.375, one frame
    // too early.
    Run(0.875);
    EXPECT_FALSE(network->IsInterstitialReady("i"));
    Run(0.125);
    EXPECT_TRUE(network->IsInterstitialReady("i"));
    EXPECT_FALSE(network->IsRewardedReady("i"));  // a unit is of the format it was loaded as
    // A second start is answered too.
    network->Initialize();
    Run(0.125);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"initialized", "interstitial loaded", "initialized"}));
}

TEST_F(LocalAdNetworkTest, FillAndFailureRatesDecideTheLoads) {
    struct Case {
        double fill;
        double failure;
        const char* heard;
    };
    // The last case fills every request and fails every request: the failure wins.
    for (const Case& c :
         {Case{1.0, 0.0, "rewarded loaded"}, Case{0.0, 0.0, "rewarded failed: no fill"},
          Case{1.0, 1.0, "rewarded failed: network error"}}) {
        SCOPED_TRACE(c.heard);
        // Each case gets a new network, so its clock starts again from zero.
        now = 0.0;
        LocalNetworkConfig config = Sure();
        config.fillRate = c.fill;
        config.failureRate = c.failure;
        Build(config);
        heard.clear();
        network->Initialize();
        Run(0.5);
        network->LoadRewarded("r");
        Run(1.0);
        EXPECT_EQ(heard, (std::vector<std::string>{"initialized", c.heard}));
    }
}

TEST_F(LocalAdNetworkTest, TheSameSeedMeetsTheSameAds) {
    // Runs the same script on a new network with the given seed and returns a copy of the list,
    // which the next run clears.
    auto outcomes = [this](unsigned seed) {
        LocalNetworkConfig config = Sure();
        config.fillRate = 0.5;
        config.seed = seed;
        Build(config);
        now = 0.0;
        heard.clear();
        network->Initialize();
        Run(0.5);
        for (int i = 0; i < 20; ++i) {
            // Each load has a unit of its own, so there are twenty separate outcomes to compare.
            network->LoadRewarded("r" + std::to_string(i));
        }
        Run(1.0);
        return heard;
    };
    const std::vector<std::string> first = outcomes(3);
    EXPECT_EQ(outcomes(3), first);
    // Half full, twenty loads: both outcomes turn up.
    EXPECT_TRUE(std::count(first.begin(), first.end(), "rewarded loaded") > 0);
    EXPECT_TRUE(std::count(first.begin(), first.end(), "rewarded failed: no fill") > 0);
}

TEST_F(LocalAdNetworkTest, AnInterstitialClosesOnlyOnceItsCountdownIsOver) {
    Build(Sure());
    Loaded();
    network->ShowInterstitial("i");
    // Showing uses up the loaded ad at once, before any frame runs.
    EXPECT_FALSE(network->IsInterstitialReady("i"));
    Run(0.125);
    // A reference to the network's own state, so the checks further down read the current values
    // after each run.
    const AdOverlayState& ad = network->overlayState();
    EXPECT_TRUE(ad.visible);
    EXPECT_EQ(ad.sprite, "ad_skins");
    EXPECT_EQ(ad.title, "Title");
    EXPECT_EQ(ad.secondsLeft, 5);
    EXPECT_FALSE(ad.closable);
    EXPECT_EQ(heard, std::vector<std::string>{"interstitial displayed"});

    network->RequestClose();  // too early: ignored, and not remembered
    Run(4.75);
    EXPECT_TRUE(ad.visible);
    // The seconds are rounded up: a fraction of a second before the end it still reads 1, and it
    // reaches 0 only when the ad can be closed.
    EXPECT_EQ(ad.secondsLeft, 1);
    Run(0.25);
    EXPECT_TRUE(ad.closable);
    EXPECT_EQ(ad.secondsLeft, 0);
    Run(3.0);
    EXPECT_TRUE(ad.visible);  // the player's to close
    network->RequestClose();
    Run(0.125);
    EXPECT_FALSE(ad.visible);
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitial displayed", "interstitial hidden"}));
    EXPECT_FALSE(network->IsInterstitialReady("i"));
}

TEST_F(LocalAdNetworkTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    Build(Sure());
    Loaded();
    network->ShowRewarded("r");
    Run(1.0);
    EXPECT_FALSE(network->overlayState().closable);
    // In all 2.25 seconds, past the 2 after which it may be closed but far from the 15 that earn
    // the reward.
    Run(1.25);
    EXPECT_TRUE(network->overlayState().closable);  // early, and unpaid
    network->RequestClose();
    Run(0.125);
    EXPECT_FALSE(network->overlayState().visible);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded displayed", "rewarded hidden"}));

    heard.clear();
    // The first showing used up the ad, so a second one needs a new load.
    network->LoadRewarded("r");
    Run(1.0);
    network->ShowRewarded("r");
    // One frame short of the full 15 seconds: no reward yet.
    Run(14.875);
    EXPECT_EQ(network->overlayState().secondsLeft, 1);
    EXPECT_FALSE(Heard("rewarded reward"));
    Run(0.25);
    EXPECT_TRUE(network->overlayState().rewardEarned);
    // Earning the reward does not close the ad; the hidden notification comes only after the
    // request below.
    EXPECT_TRUE(network->overlayState().visible);
    network->RequestClose();
    Run(0.125);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded loaded", "rewarded displayed",
                                               "rewarded reward", "rewarded hidden"}));
}

TEST_F(LocalAdNetworkTest, SelfClosingAdsCloseByTheSameRules) {
    Build(Sure());
    network->SetSelfClosing(true);
    Loaded();
    network->ShowInterstitial("i");
    Run(5.0);
    // The countdown of 5 seconds is only just ending here; the ad goes in the next frame.
    EXPECT_TRUE(network->overlayState().visible);
    Run(0.125);
    EXPECT_FALSE(network->overlayState().visible);

    network->ShowRewarded("r");
    // It could be closed from 2 seconds on, but closing by itself it stays until the reward at 15
    // seconds is earned.
    Run(10.0);
    EXPECT_TRUE(network->overlayState().visible);  // closable, but not yet paid
    Run(5.25);
    EXPECT_FALSE(network->overlayState().visible);
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitial displayed", "interstitial hidden",
                                               "rewarded displayed", "rewarded reward",
                                               "rewarded hidden"}));
}

TEST_F(LocalAdNetworkTest, AShowWithNothingReadyOrAnotherAdUpFailsToDisplay) {
    Build(Sure());
    network->Initialize();
    Run(0.5);
    heard.clear();
    // Nothing was loaded for this unit. The failure is reported as a notification, not thrown or
    // returned.
    network->ShowInterstitial("i");
    Run(0.125);
    EXPECT_EQ(heard, std::vector<std::string>{"interstitial display failed"});
    EXPECT_FALSE(network->overlayState().visible);

    network->LoadInterstitial("i");
    network->LoadRewarded("r");
    Run(1.0);
    heard.clear();
    network->ShowInterstitial("i");
    // The interstitial is already up, so this one is refused. The refusal must not use up the
    // loaded ad, as the last check shows.
    network->ShowRewarded("r");
    Run(0.125);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"interstitial displayed", "rewarded display failed"}));
    EXPECT_TRUE(network->IsRewardedReady("r"));  // still there for later
}

TEST_F(LocalAdNetworkTest, ConsentGivenAfterTheStartReachesTheNextAd) {
    Build(Sure());
    network->SetHasUserConsent(false);
    Loaded();
    // The ad was loaded without consent. Whether it is personalised is settled when it is shown,
    // not when it was loaded, and can be read without running a frame.
    network->SetHasUserConsent(true);
    network->ShowInterstitial("i");
    EXPECT_TRUE(network->overlayState().personalised);
}

TEST(AdConfigTest, ReadsTheAccountsAndTheNetworkAndNamesABadFile) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "config");
    auto write = [&](const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the file is loaded.
        std::ofstream(folder.Path() / AdConfig::kFile) << text;
    };
    // A missing file is no error: it gives a configuration with an empty key.
    EXPECT_TRUE(AdConfig::Load(folder.Path().string()).manager.sdkKey.empty());  // no file

    write(R"({"manager": {"sdkKey": "k", "userId": "USER_ID", "interstitial": "0123456789abcdef"},
              "localNetwork": {"fillRate": 0.25, "creatives": [{"sprite": "ad_levels"}]}})");
    const AdConfig config = AdConfig::Load(folder.Path().string());
    EXPECT_EQ(config.manager.userId, "USER_ID");
    EXPECT_EQ(config.manager.interstitialUnit, "0123456789abcdef");
    EXPECT_DOUBLE_EQ(config.network.fillRate, 0.25);
    ASSERT_EQ(config.network.creatives.size(), 1u);
    EXPECT_EQ(config.network.creatives[0].sprite, "ad_levels");

    // In turn: a rate above 1, a number where text belongs, a creative without its sprite, and a
    // list where an object belongs. Each must throw with the file's name in the message, so that
    // whoever edits it knows where to look.
    for (const char* bad :
         {R"({"localNetwork": {"fillRate": 2}})", R"({"manager": {"sdkKey": 3}})",
          R"({"localNetwork": {"creatives": [{"title": "no picture"}]}})", "[1]"}) {
        SCOPED_TRACE(bad);
        write(bad);
        try {
            AdConfig::Load(folder.Path().string());
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("ads.json"), std::string::npos) << e.what();
        }
    }
}

TEST(AdConfigTest, TheShippedConfigurationHasTheFormsTheAccountsNeed) {
    // Reads the game's real content folder, so a change to its configuration or sprites can make
    // this test fail.
    const AdConfig config = AdConfig::Load(GLUBBARA_CONTENT_DIR);
    // A unit id is 16 characters, each a digit or a lowercase letter from a to f.
    auto isUnit = [](const std::string& id) {
        return id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    EXPECT_EQ(config.manager.sdkKey.size(), 86u);
    EXPECT_EQ(config.manager.sdkKey.find_first_not_of(
                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"),
              std::string::npos);
    EXPECT_EQ(config.manager.userId, "USER_ID");
    EXPECT_TRUE(isUnit(config.manager.interstitialUnit));
    EXPECT_TRUE(isUnit(config.manager.rewardedUnit));
    EXPECT_EQ(config.mediation.sdkKey.size(), 86u);
    EXPECT_TRUE(isUnit(config.mediation.interstitialUnit));
    EXPECT_TRUE(isUnit(config.mediation.rewardedUnit));
    EXPECT_TRUE(isUnit(config.mediation.bannerUnit));
    EXPECT_FALSE(config.network.creatives.empty());
    for (const HouseCreative& creative : config.network.creatives) {
        // Each creative names its sprite without folder or ending, so \"ad_levels\" needs the
        // picture sprites/ad_levels.png.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GLUBBARA_CONTENT_DIR) /
                                            "sprites" / (creative.sprite + ".png")))
            << creative.sprite;
    }
}

}  // namespace
}  // namespace engine
