#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/powerups/PanelBoostScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/UnlockLevelScript.h"
#include "game/services/AdsManagerScript.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/ScriptedAdService.h"

#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::AdFormat;
using Answer = engine::ScriptedAdService::Answer;

// The boot scene's manager on a scripted service, the game's music, and an offer to pay.
class AdsManager : public GameTestFixture {
protected:
    AdsManager() {
        engine::Time::SetTimeScale(1.0f);
        engine::Ads::SetService(&ads);
        music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    }
    ~AdsManager() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Ads::SetService(nullptr);
    }

    AdsManagerScript* Boot() {
        auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManagerScript>();
        Frames(2);  // started, answered and the units asked for; their answers come next
        return manager;
    }
    // Frames of real time, whatever the time scale.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(kFrame);
        }
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    std::vector<double> LoadTimes(AdFormat format) const {
        std::vector<double> times;
        for (const auto& call : ads.CallsOf("load", format)) {
            times.push_back(call.realtime);
        }
        return times;
    }
    bool Sent(const std::string& name) const {
        for (const engine::AnalyticsEvent& event : analytics.Events()) {
            if (event.name == name) {
                return true;
            }
        }
        return false;
    }

    static constexpr double kFrame = 0.02;
    const std::string interstitial = "75f6fd8079af3193";
    const std::string rewarded = "2e63a9d741331624";
    engine::ScriptedAdService ads;
    engine::AudioSource* music = nullptr;
};

TEST_F(AdsManager, StartsTheServiceOnceWithItsAccountAndKeepsBothUnitsLoaded) {
    ads.interstitialLoads = Answer::Fill;
    ads.rewardedLoads = Answer::Fill;
    AdsManagerScript* manager = Boot();
    EXPECT_EQ(ads.userId, "USER_ID");
    EXPECT_EQ(ads.sdkKey.size(), 86u);
    EXPECT_EQ(manager->adUnitId, interstitial);
    EXPECT_EQ(manager->adUntitRewardedId, rewarded);
    // No answer from the consent dialog yet: nothing tailored.
    EXPECT_EQ(ads.consents, std::vector<bool>{false});
    ASSERT_EQ(ads.calls.size(), 3u);
    EXPECT_EQ(ads.calls[1].unit, rewarded);  // the rewarded video first
    EXPECT_EQ(ads.calls[2].unit, interstitial);
    Frames(1);
    EXPECT_TRUE(ads.IsInterstitialReady(interstitial));
    EXPECT_TRUE(manager->IsRewardedReady());

    // The boot scene loaded again: its manager goes at once and starts nothing.
    engine::GameObject* again = engine::GameObject::Create("AdsManager");
    again->AddComponent<AdsManagerScript>();
    Frames(3);
    EXPECT_EQ(ads.CallsOf("initialize").size(), 1u);
    EXPECT_EQ(ads.CallsOf("load").size(), 2u);
    EXPECT_EQ(engine::GameObject::Find("AdsManager")->GetComponent<AdsManagerScript>(), manager);
}

TEST_F(AdsManager, FailedLoadsRetryAfterTwoFourAndEightSecondsAndASuccessResets) {
    ads.interstitialLoads = Answer::Fail;
    AdsManagerScript* manager = Boot();
    Run(15.0);
    std::vector<double> times = LoadTimes(AdFormat::Interstitial);
    ASSERT_GE(times.size(), 4u);
    EXPECT_NEAR(times[1] - times[0], 2.0, 0.05);
    EXPECT_NEAR(times[2] - times[1], 4.0, 0.05);
    EXPECT_NEAR(times[3] - times[2], 8.0, 0.05);
    EXPECT_EQ(manager->retryAttempt, 4);  // the fourth load, at 14 s, failed too

    // The rewarded video loads: the shared count starts again, so the next failure waits 2 s.
    ads.Fill(AdFormat::Rewarded, rewarded);
    EXPECT_EQ(manager->retryAttempt, 0);
    Run(20.0);
    times = LoadTimes(AdFormat::Interstitial);
    ASSERT_GE(times.size(), 6u);
    EXPECT_NEAR(times[5] - times[4], 2.0, 0.05);
}

TEST_F(AdsManager, TheBackOffStopsGrowingAtSixtyFourSeconds) {
    ads.rewardedLoads = Answer::Fail;
    Boot();
    Run(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    const std::vector<double> times = LoadTimes(AdFormat::Rewarded);
    ASSERT_EQ(times.size(), 8u);
    EXPECT_NEAR(times[6] - times[5], 64.0, 0.05);
    EXPECT_NEAR(times[7] - times[6], 64.0, 0.05);
}

TEST_F(AdsManager, AnInterstitialFreezesGameTimeAndMutesTheMusicUntilItEnds) {
    ads.interstitialLoads = Answer::Fill;
    AdsManagerScript* manager = Boot();
    music->volume = 0.6f;
    // Nothing loaded yet: the request changes nothing.
    manager->ShowAd();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(music->volume, 0.6f);
    EXPECT_TRUE(ads.CallsOf("show").empty());

    Frames(1);
    struct Case {
        const char* what;
        bool fails;
    };
    for (const Case& c : {Case{"closed", false}, Case{"failing to show", true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ads.IsInterstitialReady(interstitial));
        manager->ShowAd();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(music->volume, 0.0f);
        const size_t loads = LoadTimes(AdFormat::Interstitial).size();
        Frames(5);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        if (c.fails) {
            ads.FailDisplay(AdFormat::Interstitial, interstitial);
        } else {
            ads.Hide(AdFormat::Interstitial, interstitial);
        }
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(music->volume, 1.0f);
        EXPECT_EQ(LoadTimes(AdFormat::Interstitial).size(), loads + 1);  // the next one at once
        Frames(1);
    }
}

TEST_F(AdsManager, ARewardedVideoPaysThePanelThatAskedOnlyWhenWatched) {
    ads.rewardedLoads = Answer::Fill;
    AdsManagerScript* manager = Boot();
    auto* offer = engine::GameObject::Create("Panel_unlock")->AddComponent<UnlockLevelScript>();
    Frames(1);

    // Closed early: unpaid, the music back, the next video asked for.
    manager->ShowRewardedUnlock(offer);
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // game time runs on under a video
    Frames(1);
    ads.Hide(AdFormat::Rewarded, rewarded);
    EXPECT_EQ(music->volume, 1.0f);
    EXPECT_FALSE(Sent("rewarded_unlock_level"));

    Frames(1);
    manager->ShowRewardedUnlock(offer);
    Frames(1);
    ads.Reward(rewarded);
    EXPECT_TRUE(Sent("rewarded_unlock_level"));
    EXPECT_TRUE(Sent("rewarded_video"));
    EXPECT_EQ(music->volume, 1.0f);
    ads.Hide(AdFormat::Rewarded, rewarded);
}

TEST_F(AdsManager, TheRewardGoesToTheKindOfTheVideoShownNotToALaterRequest) {
    ads.rewardedLoads = Answer::Fill;
    AdsManagerScript* manager = Boot();
    auto* wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
    auto* boost = engine::GameObject::Create("Panel_boost")->AddComponent<PanelBoostScript>();
    boost->currValue = 1;  // the sleep charm's page
    const int sleeps = wallet->MySleep();
    auto* offer = engine::GameObject::Create("Panel_unlock")->AddComponent<UnlockLevelScript>();

    // Asked while nothing is loaded: nothing is shown, so nothing changes.
    manager->ShowBoost(boost);
    EXPECT_EQ(manager->currRewarded, AdsManagerScript::level);
    EXPECT_TRUE(ads.CallsOf("show").empty());

    Frames(1);
    manager->ShowBoost(boost);
    EXPECT_EQ(manager->currRewarded, AdsManagerScript::boost);
    // A request while the boost's video plays shows nothing and takes nothing over.
    manager->ShowRewardedUnlock(offer);
    EXPECT_EQ(manager->currRewarded, AdsManagerScript::boost);
    Frames(1);
    ads.Reward(rewarded);
    EXPECT_EQ(wallet->MySleep(), sleeps + 1);
    EXPECT_FALSE(Sent("rewarded_unlock_level"));
    // One video, one reward.
    ads.Reward(rewarded);
    EXPECT_EQ(wallet->MySleep(), sleeps + 1);
}

TEST_F(AdsManager, ARewardWhosePanelIsGoneIsDropped) {
    ads.rewardedLoads = Answer::Fill;
    AdsManagerScript* manager = Boot();
    engine::GameObject* panel = engine::GameObject::Create("Panel_unlock");
    Frames(1);
    manager->ShowRewardedUnlock(panel->AddComponent<UnlockLevelScript>());
    Frames(1);
    ASSERT_EQ(ads.showing(), rewarded);
    // The menu is left while the video plays: the panel goes with its scene.
    engine::Destroy(panel);
    Frames(1);
    ads.Reward(rewarded);
    ads.Hide(AdFormat::Rewarded, rewarded);
    EXPECT_FALSE(Sent("rewarded_unlock_level"));
    EXPECT_EQ(music->volume, 1.0f);
    EXPECT_FALSE(manager->unlockLevel);
}

TEST_F(AdsManager, ThePartnerEditionHasNoRewardedVideoFromThreeSecondsOn) {
    engine::PlayerPrefs::SetInt("isZanbo", 1);
    ads.rewardedLoads = Answer::Fill;
    AdsManagerScript* manager = Boot();
    Frames(1);
    Run(2.8);
    EXPECT_TRUE(manager->IsRewardedReady());
    Run(0.2);
    EXPECT_FALSE(manager->IsRewardedReady());
    EXPECT_TRUE(manager->zanbo);
    EXPECT_TRUE(ads.IsRewardedReady(rewarded));  // still loaded, never offered
}

}  // namespace
}  // namespace game::test
