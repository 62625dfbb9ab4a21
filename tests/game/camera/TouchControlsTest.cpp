#include "CameraTestSupport.h"

#include "engine/input/InputSystem.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ActiveJoystickScript.h"
#include "game/core/FollowThumScript.h"
#include "game/core/JoystickSizeScript.h"
#include "game/core/ShowJoystickScript.h"

#include <cstdlib>

namespace game::test {
namespace {

engine::RectTransform* Rect(engine::GameObject* o, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size) {
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// Canvas_controller in pixels on a 1920 x 1080 screen: the stick's area on the left half, its
// base and thumb, and a decoy base resting at (300, 300).
class Controls : public CameraWorld {
protected:
    Controls() {
        engine::Application::SetScreen(1920, 1080, 400.0f);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas_controller");
        canvas->AddComponent<engine::Canvas>()->scaleWithScreenSize = false;
        fake = Rect(engine::GameObject::Create("fake_joystick", canvas), {0, 0}, {300, 300},
                    {150, 150});
        area = engine::GameObject::Create("Joystick", canvas);
        area->SetActive(false);
        Rect(area, {0, 0}, {480, 540}, {960, 1080});
        back = Rect(engine::GameObject::Create("back", area), {0, 0}, {300, 300}, {150, 150});
        thumb = Rect(engine::GameObject::Create("thumb", &back->gameObject()), {0.5f, 0.5f}, {0, 0},
                     {60, 60});
        stick = area->AddComponent<engine::TouchJoystick>();
        stick->baseRect = back;
        stick->knobRect = thumb;
        thumbFollow = area->AddComponent<FollowThumScript>();
        thumbFollow->rectThumb = thumb;
        thumbFollow->rectBack = back;
        thumbFollow->fakeJoystick = fake;
        area->SetActive(true);
        Frames(1);
    }
    ~Controls() override { engine::Application::SetScreen(1280, 720, 160.0f); }

    engine::GameObject* area = nullptr;
    engine::RectTransform* back = nullptr;
    engine::RectTransform* thumb = nullptr;
    engine::RectTransform* fake = nullptr;
    engine::TouchJoystick* stick = nullptr;
    FollowThumScript* thumbFollow = nullptr;
};

TEST_F(Controls, TheBaseStaysUnderAShortDragAndTrailsALongOne) {
    ASSERT_EQ(thumbFollow->joystick.get(), stick);
    const float maxValue = thumbFollow->maxValue;
    EXPECT_NEAR(maxValue, 1920.0f / 4.57f, 1e-3f);
    // The knob may reach maxValue, so a drag's length is its fraction of maxValue.
    stick->radius = maxValue;
    auto& input = runtime.GetOrCreateSystem<engine::InputSystem>();
    const glm::vec2 rest = back->screenPosition();
    input.QueuePointerDown(1, rest);
    Frames(1);

    input.QueuePointerMove(1, rest + glm::vec2(0.4f * maxValue, 0.0f));
    Frames(10);
    EXPECT_EQ(back->screenPosition(), rest);

    const glm::vec2 finger = rest + glm::vec2(0.6f * maxValue, 0.0f);
    input.QueuePointerMove(1, finger);
    Frames(1);
    // One frame closes 4 x dt of the gap; the thumb stays under the finger.
    EXPECT_NEAR(back->screenPosition().x - rest.x, 0.6f * maxValue * 4.0f * 0.02f, 0.5f);
    EXPECT_NEAR(back->screenPosition().y, rest.y, 1e-3f);
    EXPECT_NEAR(thumb->screenPosition().x, finger.x, 1e-2f);

    // Held there, the base closes in until the thumb is half of maxValue away, and stops.
    Seconds(2);
    EXPECT_NEAR(thumb->screenPosition().x, finger.x, 1e-2f);
    const float gap = glm::distance(thumb->screenPosition(), back->screenPosition());
    EXPECT_LT(gap, 0.5f * maxValue);
    EXPECT_GT(gap, 0.45f * maxValue);
}

TEST_F(Controls, TheDecoySlidesBackToItsRestPlaceAndStops) {
    const glm::vec3 rest = thumbFollow->savPosFake;
    EXPECT_EQ(glm::vec2(rest), glm::vec2(300, 300));
    back->SetScreenPosition({700, 500});
    thumbFollow->ComeBackSmooth();
    EXPECT_EQ(fake->screenPosition(), glm::vec2(700, 500));
    EXPECT_TRUE(thumbFollow->smoothFake);
    Frames(3);
    const glm::vec2 early = fake->screenPosition();
    EXPECT_GT(early.x, 300.0f + 1.0f);
    EXPECT_LT(early.x, 700.0f);
    Seconds(1.2);
    EXPECT_FALSE(thumbFollow->smoothFake);
    EXPECT_NEAR(fake->screenPosition().x, 300.0f, 0.1f);
    EXPECT_NEAR(fake->screenPosition().y, 300.0f, 0.1f);
    // A move report interrupts a slide.
    thumbFollow->ComeBackSmooth();
    thumbFollow->NewPos({0, 0});
    EXPECT_FALSE(thumbFollow->smoothFake);
}

// The screen the game runs on and whether the controls grow.
struct Screen {
    bool android;
    int width;
    int height;
    float dpi;
    float inches;
    bool larger;
};

class ControlSizes : public CameraWorld, public ::testing::WithParamInterface<Screen> {
protected:
    ~ControlSizes() override {
        JoystickSizeScript::androidPlatform = false;
        engine::Application::SetScreen(1280, 720, 160.0f);
    }
};

TEST_P(ControlSizes, LargeAndroidScreensGetTheLargerControls) {
    const Screen s = GetParam();
    JoystickSizeScript::androidPlatform = s.android;
    engine::Application::SetScreen(s.width, s.height, s.dpi);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas_controller");
    canvas->AddComponent<engine::Canvas>()->scaleWithScreenSize = false;
    auto* sizes = canvas->AddComponent<JoystickSizeScript>();
    auto rect = [&](const char* name) {
        return Rect(engine::GameObject::Create(name, canvas), {0, 0}, {200, 200}, {150, 150});
    };
    sizes->joystick = rect("joystick");
    sizes->thumb = rect("thumb");
    sizes->fjoystick = rect("fake_joystick");
    sizes->fthumb = rect("fake_thumb");
    Frames(1);

    const float big = s.larger ? 190.0f : 150.0f;
    EXPECT_EQ(sizes->joystick->rect().size(), glm::vec2(big));
    EXPECT_EQ(sizes->fjoystick->rect().size(), glm::vec2(big));
    EXPECT_EQ(sizes->thumb->rect().size(), glm::vec2(s.larger ? 80.0f : 150.0f));
    EXPECT_EQ(sizes->fthumb->rect().size(), glm::vec2(s.larger ? 70.0f : 150.0f));
    EXPECT_NEAR(sizes->DeviceDiagonalSizeInInches(), s.inches, 0.01f);
    if (s.android) {
        const std::string prefix = "Getting device inches: ";
        ASSERT_FALSE(logLines.empty());
        ASSERT_EQ(logLines.front().rfind(prefix, 0), 0u) << logLines.front();
        EXPECT_NEAR(std::strtof(logLines.front().c_str() + prefix.size(), nullptr), s.inches,
                    0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Camera, ControlSizes,
                         ::testing::Values(
                             // A 6.4-inch phone: 1080 x 2340 at 402.7 dpi.
                             Screen{true, 1080, 2340, 402.7f, 6.4f, false},
                             // Just above the limit.
                             Screen{true, 1080, 2340, 390.0f, 6.608f, true},
                             // A 10-inch tablet: 1200 x 1920 at 226.4 dpi.
                             Screen{true, 1200, 1920, 226.4f, 10.0f, true},
                             // The same tablet screen off Android keeps the scene's sizes.
                             Screen{false, 1200, 1920, 226.4f, 10.0f, false},
                             // A screen that reports no density has no size to go by.
                             Screen{true, 1200, 1920, 0.0f, 0.0f, false}));

TEST_F(CameraWorld, ShowAndHideSwitchBothJoystickImages) {
    engine::GameObject* o = engine::GameObject::Create("Joystick");
    auto* show = o->AddComponent<ShowJoystickScript>();
    show->joystick = engine::GameObject::Create("back", o)->AddComponent<engine::Image>();
    show->thumb = engine::GameObject::Create("thumb", o)->AddComponent<engine::Image>();
    show->HideAll();
    EXPECT_FALSE(show->joystick->enabled());
    EXPECT_FALSE(show->thumb->enabled());
    show->ShowAll();
    EXPECT_TRUE(show->joystick->enabled());
    EXPECT_TRUE(show->thumb->enabled());
    // Without its images it does nothing.
    show->joystick.reset();
    show->thumb.reset();
    show->HideAll();
}

TEST_F(CameraWorld, SwitchingTheControlsOnSwitchesTheJoystickOn) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas_controller");
    engine::GameObject* joystick = engine::GameObject::Create("Joystick");
    auto* active = canvas->AddComponent<ActiveJoystickScript>();
    active->joystickGO = joystick;
    canvas->SetActive(false);
    joystick->SetActive(false);
    canvas->SetActive(true);
    EXPECT_TRUE(joystick->activeSelf());
    joystick->SetActive(false);
    canvas->SetActive(false);
    canvas->SetActive(true);
    EXPECT_TRUE(joystick->activeSelf());
}

}  // namespace
}  // namespace game::test
