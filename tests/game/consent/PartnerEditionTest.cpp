/*
 * Checks how the stored partner flag changes the level unlock offer over time. Start writes the
 * flag, creates the ads manager and the offer, and opens the offer; Run then advances game time
 * frame by frame, and VideoOffered tells whether the video object is still active. The ad service
 * fills its requests at once, so a missing video comes from the partner rule and not from a slow
 * load.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/UnlockLevelScript.h"
#include "game/services/AdsManagerScript.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/ScriptedAdService.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The level unlock offer open over the map while the ads manager runs on a service that fills
// every unit at once.
class PartnerEditionTest : public test::GameTestFixture {
protected:
    PartnerEditionTest() {
        engine::Ads::SetService(&ads);
        ads.rewardedLoads = Answer::Fill;
        ads.interstitialLoads = Answer::Fill;
    }
    ~PartnerEditionTest() override {
        // The time scale is process-wide, so it is put back to 1 for whatever runs next.
        engine::Time::SetTimeScale(1.0f);
        engine::Ads::SetService(nullptr);
    }

    void Start(bool partner) {
        // The flag is saved before the manager exists, so its start-up already finds it.
        engine::PlayerPrefs::SetInt("isZanbo", partner ? 1 : 0);
        manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManagerScript>();
        engine::GameObject* root = engine::GameObject::Create("UnlockOffer");
        offer = root->AddComponent<UnlockLevelScript>();
        offer->mainGO = engine::GameObject::Create("panel", root);
        offer->loadGO = engine::GameObject::Create("load", root);
        offer->unlockGO = engine::GameObject::Create("video", root);
        runtime.Step(kFrame);
        offer->Show(3);
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 2.5 s is 150 frames and 1.2 s is 72, even if the
        // division lands just below.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            runtime.Step(kFrame);
        }
    }
    bool VideoOffered() const { return offer->unlockGO->activeSelf(); }

    using Answer = engine::ScriptedAdService::Answer;
    engine::ScriptedAdService ads;
    AdsManagerScript* manager = nullptr;
    UnlockLevelScript* offer = nullptr;
};

TEST_F(PartnerEditionTest, APartnerDeviceIsOfferedNoVideoFromThreeSecondsOnButStillSeesAds) {
    Start(true);
    Run(2.5);
    EXPECT_TRUE(VideoOffered());  // before the partner check, as everywhere
    Run(1.2);                     // past 3 s and the offer's next look
    EXPECT_FALSE(VideoOffered());
    EXPECT_TRUE(offer->loadGO->activeSelf());
    Run(20.0);
    EXPECT_FALSE(VideoOffered());

    manager->ShowAd();
    EXPECT_FALSE(ads.CallsOf("show", engine::AdFormat::Interstitial).empty());
}

TEST_F(PartnerEditionTest, AnyOtherDeviceKeepsItsVideos) {
    Start(false);
    Run(6.0);
    EXPECT_TRUE(VideoOffered());
    EXPECT_FALSE(offer->loadGO->activeSelf());
}

}  // namespace
}  // namespace game
