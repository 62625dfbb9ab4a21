/*
 * Exercises the consent dialog in three forms: the one drawn on a canvas, the scripted one for
 * tests, and what answers when no dialog is set. The canvas tests step a runtime by hand and press
 * the toggle and close button by their object paths, as a player would. The rule they share is
 * that a section's answer stays Unknown while the dialog is open and is settled by closing it.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/CanvasConsentDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/RegisterOnce.h"
#include "tests/support/ScriptedConsentDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The number in the path is the section's index from zero; the fixture adds one section, so its
// toggle is under Section0.
constexpr const char* kToggle = "ConsentDialog/Panel/Section0/Toggle";
constexpr const char* kClose = "ConsentDialog/Panel/Close";

class CanvasConsentDialogTest : public ::testing::Test {
protected:
    CanvasConsentDialogTest() {
        test::RegisterOnce(RegisterUiTypes);
        Application::SetScreen(1280, 720, 96.0f);
        dialog.AddSection({"Ads", "Ads Personalization", "Tailored ads or not.", true});
    }
    UiSystem& ui() { return runtime.GetOrCreateSystem<UiSystem>(); }
    void Frame() { runtime.Step(1.0 / 60.0); }

    // Declared before the dialog, so it is destroyed after it and the dialog never outlives the
    // world its objects are in.
    Runtime runtime;
    CanvasConsentDialog dialog;
};

TEST_F(CanvasConsentDialogTest, ShowsTheSectionAndAnswersAsTheToggleWasLeftWhenClosed) {
    EXPECT_EQ(dialog.StateOf("Ads"), ConsentState::Unknown);
    dialog.Show();
    Frame();
    ASSERT_TRUE(dialog.IsShowing());
    GameObject* title = UiSystem::FindByPath("ConsentDialog/Panel/Section0/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Ads Personalization");
    EXPECT_TRUE(dialog.ToggleOn("Ads"));                      // on by default
    EXPECT_EQ(dialog.StateOf("Ads"), ConsentState::Unknown);  // nothing until it closes

    struct Case {
        int flips;
        ConsentState answer;
    };
    // Each showing starts from the section's default, on, and not from the last answer. The first
    // round ends in No, yet two flips in the second give Yes; had it started from No, they would
    // have led back to No.
    for (const Case c : {Case{1, ConsentState::No}, Case{2, ConsentState::Yes},
                         Case{0, ConsentState::Yes}, Case{3, ConsentState::No}}) {
        SCOPED_TRACE(c.flips);
        // The first round uses the dialog opened above; the later ones find it closed and open it
        // again.
        if (!dialog.IsShowing()) {
            dialog.Show();
            Frame();
        }
        for (int i = 0; i < c.flips; ++i) {
            ASSERT_EQ(ui().ClickPath(kToggle), ClickResult::Clicked);
        }
        ASSERT_EQ(ui().ClickPath(kClose), ClickResult::Clicked);
        Frame();
        EXPECT_FALSE(dialog.IsShowing());
        EXPECT_EQ(UiSystem::FindByPath("ConsentDialog"), nullptr);
        EXPECT_EQ(dialog.StateOf("Ads"), c.answer);
        // A name that was never added as a section stays Unknown even after the dialog has closed.
        EXPECT_EQ(dialog.StateOf("Other"), ConsentState::Unknown);
    }
}

TEST_F(CanvasConsentDialogTest, IsAModalAboveTheGameThatOutlivesASceneLoad) {
    // A game button right under the dialog's middle, on a canvas of its own.
    GameObject* canvas = GameObject::Create("GameCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    GameObject* play = GameObject::Create("Play", canvas);
    // Larger than the 1280 by 720 screen, so the click near the corner below would reach the
    // button if the backdrop let it through.
    play->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
    play->AddComponent<Image>();
    int plays = 0;
    play->AddComponent<Button>()->clicked.Subscribe([&] { ++plays; });

    dialog.Show();
    Frame();
    EXPECT_NE(ui().Click({20.0f, 20.0f}), ClickResult::Clicked);  // the backdrop takes it
    EXPECT_EQ(plays, 0);

    runtime.UnloadSceneObjects();
    Frame();
    EXPECT_TRUE(dialog.IsShowing());
    ASSERT_EQ(ui().ClickPath(kClose), ClickResult::Clicked);
    // Nobody touched the toggle, so the answer is the section's default, on.
    EXPECT_EQ(dialog.StateOf("Ads"), ConsentState::Yes);
}

TEST_F(CanvasConsentDialogTest, ADialogWithoutSectionsOrWithoutAWorldNeverOpens) {
    CanvasConsentDialog empty;
    empty.Show();
    Frame();
    EXPECT_FALSE(empty.IsShowing());
    EXPECT_EQ(UiSystem::FindByPath("ConsentDialog"), nullptr);

    // Its objects destroyed under it: closed, with no answer.
    dialog.Show();
    Frame();
    // This bypasses the close button, so the toggle's default must not be taken for an answer.
    Destroy(UiSystem::FindByPath("ConsentDialog"));
    Frame();
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(dialog.StateOf("Ads"), ConsentState::Unknown);
}

TEST(ScriptedConsentDialogTest, AnswersOnlyOnceClosedAndStartsEachDialogAfresh) {
    ScriptedConsentDialog dialog;
    dialog.Show();
    EXPECT_FALSE(dialog.IsShowing());  // no section, no dialog
    dialog.AddSection({"Ads", "t", "d", false});
    dialog.Show();
    // The section starts off, so the Yes below can come only from this call.
    dialog.SetToggle("Ads", true);
    EXPECT_EQ(dialog.StateOf("Ads"), ConsentState::Unknown);
    dialog.Close();
    EXPECT_EQ(dialog.StateOf("Ads"), ConsentState::Yes);
    // Clearing drops the answers and the sections both, so the next dialog has to add its sections
    // again.
    dialog.Clear();
    EXPECT_EQ(dialog.StateOf("Ads"), ConsentState::Unknown);
    EXPECT_TRUE(dialog.sections().empty());
}

TEST(ConsentDialogTest, WithoutADialogNothingOpensAndNothingIsAnswered) {
    ConsentDialog::SetCurrent(nullptr);
    // With null set, Current still gives an object that can be called: it accepts a section and a
    // Show, but opens nothing.
    ConsentDialog& none = ConsentDialog::Current();
    none.AddSection({"Ads", "t", "d", true});
    none.Show();
    EXPECT_FALSE(none.IsShowing());
    EXPECT_EQ(none.StateOf("Ads"), ConsentState::Unknown);
}

}  // namespace
}  // namespace engine
