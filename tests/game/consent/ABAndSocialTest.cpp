/*
 * Runs ABScript and FacebookScript on the fixture's frame loop and checks the statics, calls and
 * log lines they leave behind. A test first sets the stored preference or the scripted social
 * service, then creates the component and reads the result at once or after a frame. The scripted
 * service stands in as the process-wide current one, so its counters show what the component asked
 * for. The last test loads the boot scene instead of building objects by hand.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ABScript.h"
#include "game/services/FacebookScript.h"
#include "game/services/RGPDScript.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/ScriptedSocialService.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ABTest : public test::GameTestFixture {
protected:
    ABScript* Start() { return engine::GameObject::Create("ABTest")->AddComponent<ABScript>(); }
};

TEST_F(ABTest, EveryStartReadsTheGroupBackAndTheFirstHolderIsKept) {
    struct Case {
        const char* stored;  // "CHOOSEN", or null for a fresh install
        bool choosen;
    };
    // The case without a stored value has to come first: the loop never clears the key, so after
    // the turn for 0 a fresh install could no longer be tested.
    for (const Case c : {Case{nullptr, false}, Case{"0", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored) {
            engine::PlayerPrefs::SetInt("CHOOSEN", std::stoi(c.stored));
        }
        ABScript* first = Start();
        EXPECT_EQ(first->choosen, c.choosen);
        // The boot scene loaded again: its duplicate goes, the first stays the instance.
        Start();
        runtime.Step(kFrame);
        EXPECT_EQ(ABScript::instance.get(), first);
        EXPECT_EQ(engine::GameObject::Find("ABTest"), &first->gameObject());
        // The holder must be gone before the next turn, or that turn's Start would make a
        // duplicate instead of a new instance. The frame after Destroy lets the removal finish.
        engine::Destroy(&first->gameObject());
        runtime.Step(kFrame);
        EXPECT_FALSE(ABScript::instance);
        EXPECT_FALSE(ABScript::exist);
    }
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
        // The service was registered by address, so the member is overwritten rather than swapped
        // for another object; this resets its counters for each case.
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
    // The start now stays pending until Complete is called, so no activation may be counted before
    // that.
    social.completeAtOnce = false;
    Start();
    EXPECT_EQ(social.activations(), 0);
    EXPECT_TRUE(social.visibilityGiven());
    social.Complete();
    EXPECT_EQ(social.activations(), 1);
}

// The shipped boot scene holds the services under the names their partners look for.
TEST_F(FacebookTest, TheBootSceneStartsConsentTheGroupTheSocialServiceAndTheDesignEvents) {
    // Stored before the scene loads, because ABScript reads the group as it starts.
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
