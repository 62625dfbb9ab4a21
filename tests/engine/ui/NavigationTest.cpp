#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine::uitest {
namespace {

// A menu of five buttons in a cross around the centre (200 units apart), on a canvas that
// takes keyboard navigation.
class NavigationTest : public UiTest {
protected:
    NavigationTest() {
        canvas->GetComponent<Canvas>()->navigation = true;
        centre = MakeButton("Centre", canvas, {0, 0});
        left = MakeButton("Left", canvas, {-400, 0});
        right = MakeButton("Right", canvas, {400, 40});
        up = MakeButton("Up", canvas, {0, 300});
        // Nearer along the axis than Right, but far off the line: Right wins going right.
        farRight = MakeButton("FarOff", canvas, {300, -420});
    }

    Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 position) {
        GameObject* o = MakeRect(name, parent, position, {160, 80});
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        b->clicked.Subscribe([this, name] { clicks.push_back(name); });
        return b;
    }
    UiSystem& ui() { return runtime.GetOrCreateSystem<UiSystem>(); }
    std::string Focused() {
        Button* b = ui().focused();
        return b ? b->gameObject().name() : "";
    }

    GameObject* canvas = MakeCanvas("Menu");
    Button* centre = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    Button* up = nullptr;
    Button* farRight = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(NavigationTest, FocusStartsAtTheCentreAndStepsToTheNearestButtonAhead) {
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(ui().Submit());
    ASSERT_TRUE(ui().Navigate({0, -1}));
    EXPECT_EQ(Focused(), "Centre");

    struct Step {
        glm::vec2 direction;
        const char* expected;
        bool moves;
    };
    const Step steps[] = {
        {{1, 0}, "Right", true},    // slightly off the line beats far off it
        {{1, 0}, "Right", false},   // nothing further right: the focus stays
        {{-1, 0}, "Centre", true},  // back
        {{-1, 0}, "Left", true},   {{1, 0}, "Centre", true},
        {{0, 1}, "Up", true},      {{0, 1}, "Up", false},
        {{0, -1}, "Centre", true}, {{0, -1}, "FarOff", true},  // the only one below
    };
    for (const Step& step : steps) {
        EXPECT_EQ(ui().Navigate(step.direction), step.moves) << step.expected;
        EXPECT_EQ(Focused(), step.expected);
    }
}

TEST_F(NavigationTest, SubmitPressesTheFocusedButtonOnly) {
    ui().SetFocus(left);
    EXPECT_TRUE(ui().Submit());
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});

    // A greyed-out or hidden button loses the focus and presses nothing.
    left->isInteractable = false;
    EXPECT_EQ(ui().focused(), nullptr);
    EXPECT_FALSE(ui().Submit());
    left->isInteractable = true;
    left->gameObject().SetActive(false);
    EXPECT_FALSE(ui().Submit());
    EXPECT_EQ(clicks.size(), 1u);
    // Hidden ones are passed by: from the centre, left leads nowhere.
    ui().SetFocus(centre);
    EXPECT_FALSE(ui().Navigate({-1, 0}));
}

TEST_F(NavigationTest, APopUpKeepsTheFocusOnItsOwnButtons) {
    ui().SetFocus(centre);
    // A pop-up: a full-screen backdrop that catches touches, with its own close button.
    GameObject* popUp = MakeRect("PopUp", canvas, {0, 0}, {1920, 1080});
    popUp->AddComponent<Image>();
    Button* close = MakeButton("Close", popUp, {600, 300});

    // The menu's buttons are under the backdrop: the old focus is gone, the pop-up's is found.
    EXPECT_EQ(ui().focused(), nullptr);
    ASSERT_TRUE(ui().Navigate({1, 0}));
    EXPECT_EQ(ui().focused(), close);
    EXPECT_FALSE(ui().Navigate({-1, 0}));
    EXPECT_TRUE(ui().Submit());
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});

    popUp->SetActive(false);
    ASSERT_TRUE(ui().Navigate({1, 0}));
    EXPECT_EQ(Focused(), "Centre");
}

TEST_F(NavigationTest, OnlyNavigableCanvasesOnScreenTakeTheFocus) {
    GameObject* hud = MakeCanvas("Hud", 5);
    Button* pause = MakeButton("Pause", hud, {800, 450});
    EXPECT_TRUE(ui().hasNavigation());
    ui().SetFocus(pause);
    EXPECT_EQ(ui().focused(), nullptr);

    canvas->GetComponent<Canvas>()->navigation = false;
    EXPECT_FALSE(ui().hasNavigation());
    EXPECT_FALSE(ui().Navigate({1, 0}));

    // A button slid off the screen (a section not shown) is not focusable either.
    canvas->GetComponent<Canvas>()->navigation = true;
    right->GetComponent<RectTransform>()->anchoredPosition = {2400, 0};
    ui().SetFocus(centre);
    ASSERT_TRUE(ui().Navigate({1, 0}));
    EXPECT_EQ(Focused(), "FarOff");
}

}  // namespace
}  // namespace engine::uitest
