/*
 * Checks keyboard and gamepad navigation of a menu from the device queue to the button's click.
 * The fixture builds three buttons in a row; Press queues a key or pad button and steps the
 * runtime, the UI system moves its focus or clicks, and the tests read Focused and the names
 * gathered in clicks. Queued input takes effect on a step, so nothing can be checked before one
 * has run.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Register.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A row of three buttons on a menu canvas, driven through the devices.
class MenuNavigationTest : public ::testing::Test {
protected:
    // The types are registered before any component is added. The buttons sit at x offsets -500, 0
    // and 500, so B1 is the middle one, and the closing step gives the new menu one frame before
    // input arrives.
    MenuNavigationTest() {
        test::RegisterOnce(RegisterUiTypes);
        test::RegisterOnce(RegisterInputTypes);
        Application::SetScreen(1920, 1080, 160.0f);
        menu->AddComponent<Canvas>()->navigation = true;
        for (int i = 0; i < 3; ++i) {
            std::string name = "B" + std::to_string(i);
            GameObject* o = GameObject::Create(name, menu);
            auto* rt = o->AddComponent<RectTransform>();
            rt->anchoredPosition = {-500.0f + 500.0f * static_cast<float>(i), 0.0f};
            rt->sizeDelta = {200, 100};
            o->AddComponent<Image>();
            o->AddComponent<Button>()->clicked.Subscribe([this, name] { clicks.push_back(name); });
        }
        runtime.Step(1.0 / 60.0);
    }

    // Gives an empty name while nothing has the focus.
    std::string Focused() {
        Button* b = ui.focused();
        return b ? b->gameObject().name() : "";
    }
    // Down and up get a step each, so the press is seen as held for one frame and a second Press
    // of the same key counts as a new one.
    void Press(KeyCode key) {
        input.QueueKey(key, true);
        runtime.Step(1.0 / 60.0);
        input.QueueKey(key, false);
        runtime.Step(1.0 / 60.0);
    }
    void Press(GamepadButton button) {
        input.QueueGamepadButton(button, true);
        runtime.Step(1.0 / 60.0);
        input.QueueGamepadButton(button, false);
        runtime.Step(1.0 / 60.0);
    }

    // Declared first because members are initialised in declaration order and the two references
    // below call into it.
    Runtime runtime;
    InputSystem& input = runtime.GetOrCreateSystem<InputSystem>();
    UiSystem& ui = runtime.GetOrCreateSystem<UiSystem>();
    GameObject* menu = GameObject::Create("Menu");
    std::vector<std::string> clicks;
};

TEST_F(MenuNavigationTest, ArrowsAndTheDpadMoveReturnAndSouthPress) {
    Press(KeyCode::DownArrow);  // the first step focuses the middle one
    EXPECT_EQ(Focused(), "B1");
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "B2");
    Press(KeyCode::Return);
    Press(GamepadButton::DpadLeft);
    Press(GamepadButton::DpadLeft);
    EXPECT_EQ(Focused(), "B0");
    Press(GamepadButton::South);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B2", "B0"}));

    // A key held down presses once, not every frame.
    input.QueueKey(KeyCode::Return, true);
    for (int i = 0; i < 5; ++i) {
        runtime.Step(1.0 / 60.0);
    }
    // Two clicks came from the presses above, so five held frames may add just one.
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(MenuNavigationTest, WasdAndSpaceLeaveTheFocusAlone) {
    // Puts the focus on B1 first; from there a D treated as right would show as B2, and a Space
    // treated as confirm would show in clicks.
    Press(KeyCode::LeftArrow);
    ASSERT_EQ(Focused(), "B1");
    Press(KeyCode::D);
    Press(KeyCode::Space);
    EXPECT_EQ(Focused(), "B1");
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace engine
