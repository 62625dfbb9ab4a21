#include "UiTestSupport.h"

namespace engine::uitest {
namespace {

using LayoutTest = UiTest;

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

TEST_F(LayoutTest, CanvasScalesRectsFromTheReferenceResolutionToTheScreen) {
    GameObject* canvas = MakeCanvas("Canvas");
    // Top right corner, 100 in and 50 down, 200x100.
    GameObject* corner = MakeRect("Corner", canvas, {-100, -50}, {200, 100});
    auto* rt = corner->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(1.0f);
    // Stretched over the whole canvas with a 20-unit margin.
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {-40, -40});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->anchorMin = glm::vec2(0.0f);
    prt->anchorMax = glm::vec2(1.0f);

    struct Case {
        int width, height;
        float scale;
        Rect corner, panel;
    };
    const float k = 720.0f / 1080.0f;
    const Case cases[] = {
        {1920, 1080, 1.0f, {{1620, 930}, {1820, 1030}}, {{20, 20}, {1900, 1060}}},
        {1280,
         720,
         k,
         {{1620 * k, 930 * k}, {1820 * k, 1030 * k}},
         {{20 * k, 20 * k}, {1900 * k, 1060 * k}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Application::SetScreen(c.width, c.height, 160.0f);
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f);
        ExpectRect(rt->screenRect(), c.corner.min, c.corner.max);
        ExpectRect(prt->screenRect(), c.panel.min, c.panel.max);
    }
}

TEST_F(LayoutTest, ScaleMatchBlendsWidthAndHeightOnOtherAspects) {
    Canvas* canvas = MakeCanvas("Canvas")->GetComponent<Canvas>();
    Application::SetScreen(3840, 1080, 160.0f);  // twice as wide, as tall
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-5f);
    canvas->scaleWithScreenSize = false;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsPositionAndScale) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {100, 0}, {400, 400});
    GameObject* child = MakeRect("Child", panel, {50, 50}, {100, 100});
    auto* rt = child->GetComponent<RectTransform>();
    // Centre of the screen (960, 540) + panel 100 + child 50.
    ExpectRect(rt->screenRect(), {1060, 540}, {1160, 640});
    // A pop-up animation scales the panel about its pivot: the child shrinks towards it.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ExpectRect(rt->screenRect(), {1060 + 0.0f, 540 + 0.0f}, {1110, 590});
    EXPECT_NEAR(rt->screenRect().center().x, 1085.0f, 0.01f);
}

TEST_F(LayoutTest, TransformAndAnchoredPositionStayInStep) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* knob = MakeRect("Knob", canvas, {10, 20}, {50, 50});
    auto* rt = knob->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);  // bottom left of the canvas
    // The layout writes the pivot's place relative to the canvas centre into the Transform.
    EXPECT_EQ(rt->localPosition(), glm::vec2(-950, -520));
    EXPECT_EQ(glm::vec2(knob->transform().localPosition()), glm::vec2(-950, -520));
    // Moving the Transform (an animation clip does) moves the element; anchoredPosition
    // catches up at the next layout query.
    knob->transform().SetLocalPosition({-900, -500, 0});
    ExpectRect(rt->screenRect(), {35, 15}, {85, 65});
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(60, 40));
    // Placing it on screen goes back through anchoredPosition.
    rt->SetScreenPosition({200, 100});
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(200, 100));
    rt->SetSize({80, 30});
    ExpectRect(rt->screenRect(), {160, 85}, {240, 115});
}

}  // namespace
}  // namespace engine::uitest
