/*
 * Exercises RGPDScript from the first start to a stored answer, with a scripted dialog and a
 * scripted ad service in place of the platform's. A start reads the saved choice into static
 * flags; Show opens the dialog, and closing it stores the answer, raises OnConsentChange and hands
 * the value to the ad service. The fixture collects the event's values in seen and the ad service
 * collects its own in consents, so the tests can tell a new answer from one that was merely read
 * back.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ConsentDialog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AdsManagerScript.h"
#include "game/services/RGPDScript.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/ScriptedAdService.h"
#include "tests/support/ScriptedConsentDialog.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ConsentTest : public test::GameTestFixture {
protected:
    ConsentTest() {
        engine::ConsentDialog::SetCurrent(&dialog);
        engine::Ads::SetService(&ads);
        changes = RGPDScript::OnConsentChange.Subscribe([this](bool on) { seen.push_back(on); });
    }
    ~ConsentTest() override {
        engine::Ads::SetService(nullptr);
        engine::ConsentDialog::SetCurrent(nullptr);
    }

    // The boot scene's consent object, as a new start of the app makes it.
    RGPDScript* Start() {
        engine::GameObject* object = engine::GameObject::Create("RGPD GPDR");
        return object->AddComponent<RGPDScript>();
    }
    // The player leaves the toggle as `on` and closes the dialog.
    void Answer(bool on) {
        dialog.SetToggle(RGPDScript::ADS_PERSONALIZATION_CONSENT, on);
        dialog.Close();
        // The frame after Close lets the waiting routine notice that the dialog has gone and take
        // the answer, so the toggle must be set before that.
        runtime.Step(kFrame);
    }

    engine::ScriptedConsentDialog dialog;
    engine::ScriptedAdService ads;
    std::vector<bool> seen;
    engine::Event<bool>::Token changes = 0;
};

TEST_F(ConsentTest, AFreshInstallIsNotPersonalisedUntilTheDialogIsAnswered) {
    RGPDScript* consent = Start();
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManagerScript>();
    runtime.Step(kFrame);
    EXPECT_FALSE(RGPDScript::answered);
    EXPECT_FALSE(RGPDScript::personalAds);
    EXPECT_EQ(ads.consents, std::vector<bool>{false});

    consent->Show();
    ASSERT_TRUE(dialog.IsShowing());
    ASSERT_EQ(dialog.sections().size(), 1u);
    EXPECT_EQ(dialog.sections()[0].id, "Ads");
    EXPECT_EQ(dialog.sections()[0].title, "Ads Personalization");
    EXPECT_EQ(dialog.sections()[0].description, RGPDScript::kDescription);
    EXPECT_TRUE(dialog.sections()[0].defaultOn);
    // Thirty frames of 1/60 s are half a second of game time with the dialog left open.
    for (int i = 0; i < 30; ++i) {
        runtime.Step(kFrame);  // the routine waits as long as the player reads
    }
    EXPECT_TRUE(consent->asking());
    EXPECT_FALSE(RGPDScript::personalAds);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("personalAds"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(ads.consents, std::vector<bool>{false});

    consent->Show();  // asked again while open: still the one dialog
    EXPECT_EQ(dialog.shows(), 1);
}

TEST_F(ConsentTest, AnAnswerIsStoredInvertedAndReachesTheAdsAtOnce) {
    struct Case {
        bool on;
        int stored;
    };
    // The key holds the opposite of the toggle: off is stored as 1, on as 0. The second turn
    // starts with the 1 of the first still saved, so it also shows that a new answer replaces an
    // old one.
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.on);
        seen.clear();
        ads.consents.clear();
        RGPDScript* consent = Start();
        consent->Show();
        Answer(c.on);
        // The ad service has it now, not at the next start.
        EXPECT_EQ(ads.consents, std::vector<bool>{c.on});
        EXPECT_FALSE(consent->asking());
        EXPECT_EQ(RGPDScript::personalAds, c.on);
        EXPECT_TRUE(RGPDScript::answered);
        // The fallback of -1 keeps a missing key apart from a stored 0, which stands for consent
        // given.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("personalAds", -1), c.stored);
        EXPECT_EQ(seen, std::vector<bool>{c.on});
        engine::Destroy(&consent->gameObject());
        runtime.Step(kFrame);
    }
}

TEST_F(ConsentTest, AStoredAnswerIsKeptAsItIsAtTheNextStart) {
    struct Case {
        int stored;
        bool personal;
    };
    // Of these values just 0 reads as personalised. The 7 behaves like 1, and the check after the
    // manager is destroyed shows that it stays 7 instead of being rewritten.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{7, false}}) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetInt("personalAds", c.stored);
        ads.consents.clear();
        RGPDScript* consent = Start();
        auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManagerScript>();
        runtime.Step(kFrame);
        EXPECT_TRUE(RGPDScript::answered);
        EXPECT_EQ(RGPDScript::personalAds, c.personal);
        EXPECT_EQ(ads.consents, std::vector<bool>{c.personal});
        engine::Destroy(&manager->gameObject());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("personalAds", -1), c.stored);
        engine::Destroy(&consent->gameObject());
        runtime.Step(kFrame);
    }
    // Reading a saved answer back raises no change event.
    EXPECT_TRUE(seen.empty());
}

TEST_F(ConsentTest, ADialogThatGivesNoAnswerLeavesTheChoiceOpen) {
    // With no current dialog, Show ends without an answer and writes no key, so the state stays
    // that of a fresh install.
    engine::ConsentDialog::SetCurrent(nullptr);  // a platform without a dialog
    RGPDScript* consent = Start();
    consent->Show();
    runtime.Step(kFrame);
    EXPECT_FALSE(consent->asking());
    EXPECT_FALSE(RGPDScript::answered);
    EXPECT_FALSE(RGPDScript::personalAds);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("personalAds"));
    EXPECT_TRUE(seen.empty());
}

TEST_F(ConsentTest, ALaterBootSceneKeepsTheFirstConsentObject) {
    RGPDScript* first = Start();
    // The first start found no key and left personalAds false. This 0 would turn it true if the
    // duplicate read it.
    engine::PlayerPrefs::SetInt("personalAds", 0);  // would be read by a second start
    Start();
    runtime.Step(kFrame);
    EXPECT_EQ(engine::GameObject::Find("RGPD GPDR"), &first->gameObject());
    EXPECT_FALSE(RGPDScript::personalAds);  // the duplicate read nothing
    EXPECT_TRUE(RGPDScript::exist);
}

}  // namespace
}  // namespace game
