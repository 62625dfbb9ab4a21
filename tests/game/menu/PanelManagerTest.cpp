#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/InputSystem.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/PanelEndScript.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A pop-up as the menu's panels are: it listens to the back key from its creation and closes
// by hiding its object.
class TestPopUp : public engine::Component {
public:
    void Awake() override { PanelManagerScript::Add(this, &TestPopUp::Close); }
    void OnDestroy() override { PanelManagerScript::Remove(this, &TestPopUp::Close); }
    void Close() {
        ++closes;
        gameObject().SetActive(false);
    }
    int closes = 0;
};

class PanelManagerTest : public test::GameTestFixture {
protected:
    PanelManagerTest() {
        PanelManagerScript::OnBackUnclaimed.Subscribe([this] { ++unclaimed; });
    }

    engine::GameObject* MakeStack() {
        engine::GameObject* stack = engine::GameObject::Create("PanelManager");
        stack->AddComponent<PanelManagerScript>();
        return stack;
    }
    TestPopUp* MakePopUp(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<TestPopUp>();
    }

    engine::InputSystem& input = runtime.GetOrCreateSystem<engine::InputSystem>();
    int unclaimed = 0;
};

TEST_F(PanelManagerTest, TheBackKeyClosesEveryOpenPanelAtOnce) {
    MakeStack();
    TestPopUp* unlock = MakePopUp("UnlockOffer");
    TestPopUp* lives = MakePopUp("PanelLife");
    runtime.Step(kFrame);

    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(unlock->closes, 1);
    EXPECT_EQ(lives->closes, 1);
    EXPECT_FALSE(unlock->gameObject().activeSelf());
    EXPECT_FALSE(lives->gameObject().activeSelf());
    // A pop-up took the press: the quit panel is not also opened.
    EXPECT_EQ(unclaimed, 0);

    // Nothing shown now: the next press is the quit panel's.
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(unclaimed, 1);
    // The gamepad's east button is the same back key.
    input.QueueGamepadButton(engine::GamepadButton::East, true);
    runtime.Step(kFrame);
    EXPECT_EQ(unclaimed, 2);
}

TEST_F(PanelManagerTest, APanelGoneWithItsSceneNoLongerListens) {
    MakeStack();
    TestPopUp* popUp = MakePopUp("PopUp");
    runtime.Step(kFrame);
    EXPECT_EQ(PanelManagerScript::OnEscape.count(), 1u);
    engine::Destroy(&popUp->gameObject());
    runtime.Step(kFrame);
    EXPECT_EQ(PanelManagerScript::OnEscape.count(), 0u);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(unclaimed, 1);
    // Raised with no one listening, the event does nothing.
    EXPECT_FALSE(PanelManagerScript::Escape());
}

TEST_F(PanelManagerTest, TheResultsScreenSilencesTheBackKeyUntilTheNextPanelStack) {
    MakeStack();
    TestPopUp* popUp = MakePopUp("PopUp");
    engine::GameObject* results = engine::GameObject::Create("Panel_end");
    results->SetActive(false);
    results->AddComponent<PanelEndScript>();
    runtime.Step(kFrame);

    results->SetActive(true);
    runtime.Step(kFrame);
    EXPECT_TRUE(PanelManagerScript::alwaysHide);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(popUp->closes, 0);
    EXPECT_EQ(unclaimed, 0);

    // The next scene's panel stack gives the key back.
    MakeStack();
    EXPECT_FALSE(PanelManagerScript::alwaysHide);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(popUp->closes, 1);
    EXPECT_FALSE(popUp->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
