#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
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
    // A tap, even beside every button, hands the screen back to the pointer.
    ui().PointerDown(0, {20, 20});
    ui().PointerUp(0, {20, 20});
    EXPECT_EQ(ui().focused(), nullptr);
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

TEST_F(NavigationTest, ABackdropThatClosesOnATapIsPassedByTheKeys) {
    GameObject* popUp = MakeRect("PopUp", canvas, {0, 0}, {1920, 1080});
    popUp->AddComponent<Image>();
    Button* backdrop = popUp->AddComponent<Button>();
    int taps = 0;
    backdrop->clicked.Subscribe([&] { ++taps; });
    MakeButton("Play", popUp, {300, -200});

    // Lying under the centre, it would take the first focus, unseen, and Return would close.
    ASSERT_TRUE(ui().Navigate({0, -1}));
    EXPECT_EQ(ui().focused(), backdrop);
    backdrop->navigable = false;
    EXPECT_EQ(ui().focused(), nullptr);
    ASSERT_TRUE(ui().Navigate({0, -1}));
    EXPECT_EQ(Focused(), "Play");
    EXPECT_FALSE(ui().Navigate({-1, 0})) << "the backdrop is not a step away either";

    // A tap beside the pop-up's buttons still reaches it.
    ui().PointerDown(0, {20, 20});
    ui().PointerUp(0, {20, 20});
    EXPECT_EQ(taps, 1);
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

// A map of eight buttons 600 units apart in a horizontal scroll view as wide as the screen:
// only three fit on it at a time, yet the keys walk all of them.
TEST_F(NavigationTest, StepsAlongAScrollViewScrollItToTheFocus) {
    GameObject* menu = MakeCanvas("Map", 1);
    menu->GetComponent<Canvas>()->navigation = true;
    canvas->SetActive(false);
    GameObject* viewObject = MakeRect("View", menu, {0, 0}, {1920, 600});
    viewObject->AddComponent<Image>();
    ScrollRect* view = viewObject->AddComponent<ScrollRect>();
    view->vertical = false;
    GameObject* content = MakeRect("Content", viewObject, {0, 0}, {1920 + 600 * 7, 600});
    RectTransform* contentRect = content->GetComponent<RectTransform>();
    contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0, 0.5f};
    view->content = Ref<RectTransform>(contentRect);
    std::vector<Button*> levels;
    for (int i = 0; i < 8; ++i) {
        levels.push_back(MakeButton("Level" + std::to_string(i + 1), content, {0, 0}));
        auto* rt = levels.back()->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0.5f};
        rt->anchoredPosition = {960.0f + 600.0f * static_cast<float>(i), 0.0f};
    }
    std::vector<float> moves;
    view->valueChanged.Subscribe([&](glm::vec2 p) { moves.push_back(p.x); });

    ASSERT_TRUE(ui().Navigate({1, 0}));
    EXPECT_EQ(Focused(), "Level1");
    for (int i = 2; i <= 8; ++i) {
        ASSERT_TRUE(ui().Navigate({1, 0})) << i;
        EXPECT_EQ(Focused(), "Level" + std::to_string(i));
        // The focus is brought to the middle of the screen, where a tap would reach it.
        EXPECT_NEAR(ScreenRectOf(levels[i - 1]->gameObject()).center().x, 960.0f, 1.0f) << i;
    }
    EXPECT_FALSE(ui().Navigate({1, 0}));
    // The view told its listeners, as a drag does (the map's parallax hangs on it).
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back(), 1.0f, 1e-4f);
    ASSERT_TRUE(ui().Navigate({-1, 0}));
    EXPECT_EQ(Focused(), "Level7");
}

}  // namespace
}  // namespace engine::uitest
