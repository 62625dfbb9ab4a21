#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ScriptedSocialService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/i18n/LanguageScript.h"
#include "game/services/ABScript.h"
#include "game/services/FacebookScript.h"
#include "game/services/RGPDScript.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ABTest : public test::GameTestFixture {
protected:
    ABScript* Start() { return engine::GameObject::Create("ABTest")->AddComponent<ABScript>(); }
    int ChosenEvents() const {
        int count = 0;
        for (const auto& e : analytics.Events()) {
            count += e.name == "Choosen" && e.param == "AB" &&
                     std::get<std::string>(e.value) == "choosen";
        }
        return count;
    }
    // A seed whose first draw lands on the chosen side or not.
    static uint64_t SeedDrawing(bool chosen) {
        for (uint64_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if ((engine::Random::Range(0, ABScript::kDrawRange) <= ABScript::kChosenAtMost) ==
                chosen) {
                return seed;
            }
        }
    }
};

TEST_F(ABTest, TheDrawIsMadeOncePerInstallAndTheGroupSurvivesRestarts) {
    ABScript* ab = Start();
    engine::Random::InitState(SeedDrawing(true));
    EXPECT_TRUE(ABScript::Draw());
    EXPECT_TRUE(ab->choosen);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ABTEST", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CHOOSEN", 0), 1);
    EXPECT_EQ(ChosenEvents(), 1);

    // A second tutorial start draws nothing, whatever the dice would say.
    engine::Random::InitState(SeedDrawing(false));
    EXPECT_FALSE(ABScript::Draw());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CHOOSEN", 0), 1);
    EXPECT_EQ(ChosenEvents(), 1);

    // The next start of the app reads the group back.
    engine::Destroy(&ab->gameObject());
    runtime.Step(kFrame);
    EXPECT_TRUE(Start()->choosen);
}

TEST_F(ABTest, MostPlayersStayOutAndTheDrawFollowsItsThreshold) {
    ABScript* ab = Start();
    engine::Random::InitState(SeedDrawing(false));
    EXPECT_FALSE(ABScript::Draw());
    EXPECT_FALSE(ab->choosen);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ABTEST", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CHOOSEN", 0), 0);
    EXPECT_EQ(ChosenEvents(), 0);

    // Over many installs about one in five is drawn (201 in 1000).
    int chosen = 0;
    engine::Random::InitState(99);
    for (int install = 0; install < 500; ++install) {
        engine::PlayerPrefs::DeleteAll();
        chosen += ABScript::Draw() ? 1 : 0;
    }
    EXPECT_NEAR(chosen / 500.0, 0.201, 0.05);
}

TEST_F(ABTest, InChineseTheDrawStillCountsButSendsNoEvent) {
    LanguageScript::chinese = true;
    ABScript* ab = Start();
    engine::Random::InitState(SeedDrawing(true));
    EXPECT_TRUE(ABScript::Draw());
    EXPECT_TRUE(ab->choosen);
    EXPECT_EQ(ChosenEvents(), 0);
}

class FacebookTest : public test::GameTestFixture {
protected:
    FacebookTest() { engine::SocialService::SetCurrent(&social); }
    ~FacebookTest() override { engine::SocialService::SetCurrent(nullptr); }
    void Start() { engine::GameObject::Create("Facebook")->AddComponent<FacebookScript>(); }

    engine::ScriptedSocialService social;
};

TEST_F(FacebookTest, TheAppIsActivatedOnceTheServiceIsUp) {
    struct Case {
        const char* name;
        bool initialized;
        bool initWorks;
        int initCalls;
        int activations;
        bool failureLogged;
    };
    for (const Case c :
         {Case{"already up", true, true, 0, 1, false}, Case{"starts", false, true, 1, 1, false},
          Case{"fails", false, false, 1, 0, true}}) {
        SCOPED_TRACE(c.name);
        engine::ScriptedSocialService fresh;
        social = fresh;
        social.initialized = c.initialized;
        social.initWorks = c.initWorks;
        logLines.clear();
        Start();
        EXPECT_EQ(social.initCalls(), c.initCalls);
        EXPECT_EQ(social.activations(), c.activations);
        EXPECT_EQ(social.ignoredActivations(), 0);
        EXPECT_EQ(Logged("Failed to Initialize the Facebook SDK"), c.failureLogged);
    }
}

TEST_F(FacebookTest, AnInitialisationThatEndsLaterActivatesThen) {
    social.completeAtOnce = false;
    Start();
    EXPECT_EQ(social.activations(), 0);
    EXPECT_TRUE(social.visibilityGiven());
    social.Complete();
    EXPECT_EQ(social.activations(), 1);
}

// The shipped boot scene holds the services under the names their partners look for.
TEST_F(FacebookTest, TheBootSceneStartsConsentTheGroupTheSocialServiceAndTheDesignEvents) {
    engine::PlayerPrefs::SetInt("CHOOSEN", 1);
    runtime.scenes().LoadNow("boot");
    runtime.Step(kFrame);
    engine::GameObject* consent = engine::GameObject::Find("RGPD GPDR");
    ASSERT_NE(consent, nullptr);
    EXPECT_NE(consent->GetComponent<RGPDScript>(), nullptr);
    EXPECT_TRUE(RGPDScript::exist);
    ASSERT_TRUE(ABScript::instance);
    EXPECT_TRUE(ABScript::instance->choosen);
    EXPECT_EQ(social.activations(), 1);
    EXPECT_GE(analytics.InitializeCount(), 1);
}

}  // namespace
}  // namespace game
