/*
 * Runs the MAXManager component against a scripted ad service and checks its SDK start, consent
 * flags, ad spacing, reward reports and load retries. Start() creates a manager and lets it load
 * its units, Run() moves time on in fixed frames, and the tests play the ad network by calling
 * Hide, Reward or FailDisplay. The service sits behind a global pointer, so it is installed before
 * a manager starts.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AdConfig.h"
#include "engine/platform/Ads.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/MAXManager.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/ScriptedAdService.h"

#include <optional>
#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::AdFormat;
using Answer = engine::ScriptedAdService::Answer;

class MAXManagerTest : public GameTestFixture {
protected:
    MAXManagerTest() {
        engine::Time::SetTimeScale(1.0f);
        engine::Ads::SetService(&ads);
        ads.interstitialLoads = Answer::Fill;
        ads.rewardedLoads = Answer::Fill;
    }
    // The service is a member and dies before the base fixture is torn down, so the global pointer
    // to it is dropped first.
    ~MAXManagerTest() override { engine::Ads::SetService(nullptr); }

    MAXManager* Start() {
        auto* manager = engine::GameObject::Create("MAXManager")->AddComponent<MAXManager>();
        Run(0.1);  // started, units asked for and loaded
        return manager;
    }
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame: 0.1 s gives 5.5, cut to 5
        // steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            runtime.Step(0.02);
        }
    }

    engine::ScriptedAdService ads;
    const engine::AdAccount& account = engine::AdConfig::Current().mediation;
};

TEST_F(MAXManagerTest, ASecondInstanceWarnsAndRemovesItself) {
    MAXManager* first = Start();
    engine::GameObject* second = engine::GameObject::Create("MAXManager");
    second->AddComponent<MAXManager>();
    Run(0.1);
    EXPECT_TRUE(Logged("MAXManager instance already exists, destroying additional instance."));
    EXPECT_EQ(MAXManager::Instance.get(), first);
    // One initialize call for two components shows that the duplicate withdrew before it reached
    // the SDK.
    EXPECT_EQ(ads.CallsOf("initialize").size(), 1u);
    EXPECT_EQ(ads.sdkKey, account.sdkKey);
}

TEST_F(MAXManagerTest, PrivacyFlagsGoOutOnceWithThePlayersOwnAnswer) {
    struct Case {
        const char* what;
        std::optional<int> personalAds;  // the consent dialog's stored answer
        std::vector<bool> consents;
        bool recorded;
    };
    // The stored number counts refusals: 0 sends consent true, 1 sends false. With nothing stored,
    // false is sent but not recorded, so the flags go out again at the next start.
    const std::vector<Case> cases = {
        {"no answer yet: no consent, and asked again next time", std::nullopt, {false}, false},
        {"tailored ads allowed", 0, {true}, true},
        {"tailored ads refused", 1, {false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::EndWorld(runtime);
        ResetClassWideState();
        engine::PlayerPrefs::DeleteAll();
        ads.consents.clear();
        if (c.personalAds) {
            engine::PlayerPrefs::SetInt("personalAds", *c.personalAds);
        }
        Start();
        EXPECT_EQ(ads.consents, c.consents);
        EXPECT_FALSE(ads.ageRestricted);
        EXPECT_FALSE(ads.doNotSell);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(MAXManager::acceptedPrivacyKey, 0), c.recorded);

        // The next start of the app skips them once recorded.
        engine::test::EndWorld(runtime);
        // Preferences are kept here, unlike at the top of the loop; only the world and the statics
        // are renewed, as when the app restarts.
        ResetClassWideState();
        ads.consents.clear();
        Start();
        EXPECT_EQ(ads.consents.empty(), c.recorded);
    }
}

TEST_F(MAXManagerTest, InterstitialsAreSpacedByThirtySecondsOfGameTime) {
    MAXManager* manager = Start();
    ASSERT_TRUE(ads.IsInterstitialReady(account.interstitialUnit));
    EXPECT_FALSE(manager->IsInterstitialReady());
    // Start() already used 0.1 s, so this run ends at 29.9 s and the next at 30.1 s, one check on
    // either side of the limit.
    Run(29.8);
    EXPECT_FALSE(manager->IsInterstitialReady());
    Run(0.2);
    EXPECT_TRUE(manager->IsInterstitialReady());

    int dismissed = 0;
    manager->ShowInterstitialAd([&] { ++dismissed; }, [] {});
    Run(0.1);
    ads.Hide(AdFormat::Interstitial, account.interstitialUnit);
    EXPECT_EQ(dismissed, 1);
    Run(0.1);
    EXPECT_TRUE(ads.IsInterstitialReady(account.interstitialUnit));  // the next one, loaded
    EXPECT_FALSE(manager->IsInterstitialReady());
    // A rewarded video ending holds the next interstitial back as well.
    Run(30.0);
    ASSERT_TRUE(manager->IsInterstitialReady());
    manager->ShowRewardedAd([](bool) {}, [] {}, [] {});
    Run(0.1);
    ads.Hide(AdFormat::Rewarded, account.rewardedUnit);
    // No frame runs between Hide and this check, so the close itself has to restart the 30 s
    // count.
    EXPECT_FALSE(manager->IsInterstitialReady());
}

TEST_F(MAXManagerTest, ARewardedVideoReportsWhetherItPaid) {
    MAXManager* manager = Start();
    // One shared list checks the order of the callbacks as well as their number: the reward is
    // reported before the dismissal that says it paid.
    std::vector<std::string> heard;
    auto show = [&] {
        manager->ShowRewardedAd(
            [&](bool earned) { heard.push_back(earned ? "dismissed, paid" : "dismissed, unpaid"); },
            [&] { heard.push_back("received"); }, [&] { heard.push_back("display failed"); });
        Run(0.1);
    };
    show();
    ads.Hide(AdFormat::Rewarded, account.rewardedUnit);  // closed early
    Run(0.1);
    show();
    ads.Reward(account.rewardedUnit);
    ads.Hide(AdFormat::Rewarded, account.rewardedUnit);
    Run(0.1);
    show();
    ads.FailDisplay(AdFormat::Rewarded, account.rewardedUnit);
    // The callbacks of an ad are cleared with it: a late close calls nothing.
    ads.Hide(AdFormat::Rewarded, account.rewardedUnit);
    EXPECT_EQ(heard, (std::vector<std::string>{"dismissed, unpaid", "received", "dismissed, paid",
                                               "display failed"}));
}

TEST_F(MAXManagerTest, EachUnitBacksOffOnItsOwnCount) {
    ads.interstitialLoads = Answer::Fail;
    MAXManager* manager = Start();
    // The waits are 2 s and then 4 s, which puts the failures at 0, 2 and 6 s. The rewarded unit
    // fills at once, so its count stays 0.
    Run(7.0);
    EXPECT_EQ(manager->retryAttemptInterstitial, 3);  // failed at start, 2 s and 6 s
    EXPECT_EQ(manager->retryAttemptRewarded, 0);
}

}  // namespace
}  // namespace game::test
