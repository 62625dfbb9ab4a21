/*
 * Drives the on-screen stick with queued pointer and key input and checks where its base, knob and
 * decoy end up, then checks the control sizes per device and the scripts that show or enable the
 * stick. Queued input takes effect when a frame is stepped: TouchJoystick places the knob, and
 * FollowThumScript lets the base trail it and slides the decoy home after a release. Controls
 * builds a small canvas by hand, while SandboxControls loads the sandbox scene. The screen size is
 * process-wide, so the fixtures that change it set it back in their destructors.
 */
#include "CameraTestSupport.h"

#include "engine/data/SceneLoader.h"
#include "engine/input/InputCodes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchJoystick.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "game/Register.h"
#include "game/core/ActiveJoystickScript.h"
#include "game/core/FollowThumScript.h"
#include "game/core/JoystickSizeScript.h"
#include "game/core/ShowJoystickScript.h"

#include <cstdlib>
#include <memory>

namespace game::test {
namespace {

// Both anchors sit on one point, so sizeDelta is the rectangle's size and position its offset from
// that point in canvas units.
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
        // The width sets maxValue: 1920 / 4.57 is about 420 pixels, the figure the drag tests work
        // with.
        engine::Application::SetScreen(1920, 1080, 400.0f);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas_controller");
        canvas->AddComponent<engine::Canvas>()->scaleWithScreenSize = false;
        fake = Rect(engine::GameObject::Create("fake_joystick", canvas), {0, 0}, {300, 300},
                    {150, 150});
        area = engine::GameObject::Create("Joystick", canvas);
        // Kept off while it is wired, so that the stick and the follow script wake with their
        // rectangles already set.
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

    // 0.4 of maxValue is under the half at which the thumb starts to pull, so ten frames must
    // leave the base exactly at rest.
    input.QueuePointerMove(1, rest + glm::vec2(0.4f * maxValue, 0.0f));
    Frames(10);
    EXPECT_EQ(back->screenPosition(), rest);

    // 0.6 of 420 is 252 pixels, past the half. With dt 0.02 a frame closes 8 % of that, so the
    // base moves about 20 pixels.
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
    // Steps of 8 % take the gap from 0.6 to 0.552, 0.508 and 0.467 of maxValue; there it is under
    // the half and the pull ends. One step from the half can't go below 0.46, hence the lower
    // bound of 0.45.
    const float gap = glm::distance(thumb->screenPosition(), back->screenPosition());
    EXPECT_LT(gap, 0.5f * maxValue);
    EXPECT_GT(gap, 0.45f * maxValue);
}

TEST_F(Controls, TheDecoySlidesBackToItsRestPlaceAndStops) {
    const glm::vec3 rest = thumbFollow->savPosFake;
    EXPECT_EQ(glm::vec2(rest), glm::vec2(300, 300));
    // The slide starts wherever the base is at the call, so the base is moved away from the rest
    // place first.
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

TEST_F(Controls, KeysLeaveTheBaseInPlace) {
    // A knob that can reach past half of maxValue, which would make a thumb pull the base.
    stick->radius = thumbFollow->maxValue;
    auto& input = runtime.GetOrCreateSystem<engine::InputSystem>();
    const glm::vec2 rest = back->screenPosition();
    input.QueueKey(engine::KeyCode::D, true);
    Frames(30);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_NEAR(glm::distance(back->screenPosition(), rest), 0.0f, 1e-3f);
    // The knob stands at its full 420 pixels, well past the 210 that would let a finger pull the
    // base, so the still base is due to the keys.
    EXPECT_NEAR(thumb->screenPosition().x, rest.x + stick->radius, 1e-2f);
    input.QueueKey(engine::KeyCode::D, false);
    Frames(1);
    EXPECT_NEAR(glm::distance(thumb->screenPosition(), rest), 0.0f, 1e-3f);
}

TEST_F(Controls, OnReleaseTheDecoySlidesBackFromWhereTheFloatingBaseWas) {
    stick->floating = true;
    // The event names the method as text and is wired to the joystick's object, so a release
    // starts the slide.
    stick->onMoveEnd.push_back({engine::Ref<engine::GameObject>(area), "ComeBackSmooth", {}});
    auto& input = runtime.GetOrCreateSystem<engine::InputSystem>();
    // The press brings the floating base to (700, 500). The 60-pixel drag stays far under the 210
    // where the base would trail, so that is still its place at release.
    input.QueuePointerDown(1, {700, 500});
    input.QueuePointerMove(1, {760, 500});
    Frames(3);
    input.QueuePointerUp(1, {760, 500});
    Frames(1);
    // One frame of the slide: 2 % of the way from (700, 500) to (300, 300).
    EXPECT_TRUE(thumbFollow->smoothFake);
    EXPECT_NEAR(fake->screenPosition().x, 700.0f - 0.02f * 400.0f, 0.5f);
    EXPECT_NEAR(fake->screenPosition().y, 500.0f - 0.02f * 200.0f, 0.5f);
    EXPECT_EQ(back->screenPosition(), glm::vec2(300, 300));
    Seconds(1.2);
    EXPECT_FALSE(thumbFollow->smoothFake);
    EXPECT_NEAR(glm::distance(fake->screenPosition(), glm::vec2(300, 300)), 0.0f, 0.1f);
}

TEST_F(Controls, AfterTheScreenChangesSizeTheDecoyStillComesHomeUnderTheBase) {
    // A canvas that scales: 1 unit is 1 pixel at 1920 x 1080, half a pixel at 960 x 540.
    area->parent()->GetComponent<engine::Canvas>()->scaleWithScreenSize = true;
    Frames(1);
    EXPECT_EQ(fake->screenPosition(), glm::vec2(300, 300));
    // The rest place of 300 units now lies at pixel 150, so a slide to the old pixel position
    // (300, 300) would end in the wrong spot.
    engine::Application::SetScreen(960, 540, 400.0f);
    Frames(1);
    back->SetScreenPosition({400, 200});
    thumbFollow->ComeBackSmooth();
    // This has to follow ComeBackSmooth(), which takes the base's position as the start of the
    // slide; done earlier, the decoy would start at home.
    back->anchoredPosition = {300, 300};
    Seconds(1.2);
    EXPECT_FALSE(thumbFollow->smoothFake);
    EXPECT_NEAR(glm::distance(fake->screenPosition(), back->screenPosition()), 0.0f, 0.1f);
    EXPECT_NEAR(glm::distance(fake->screenPosition(), glm::vec2(150, 150)), 0.0f, 0.1f);
}

// The sandbox's own controls on a 1280 x 720 window, as the desktop plays them.
class SandboxControls : public CameraWorld {
protected:
    SandboxControls() {
        engine::PrefsStore::SetCurrent(store.get());
        RegisterGameTypes();
        engine::Application::SetScreen(1280, 720, 96.0f);
        engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
        runtime.Adopt(
            engine::SceneLoader(GLUBBARA_CONTENT_DIR)
                .LoadSceneFile(std::string(GLUBBARA_CONTENT_DIR) + "/scenes/sandbox.json"));
        engine::GameObject* joystick = engine::GameObject::Find("Canvas_controller/Joystick");
        stick = joystick->GetComponent<engine::TouchJoystick>();
        thumbFollow = joystick->GetComponent<FollowThumScript>();
        Frames(2);
    }
    ~SandboxControls() override {
        // The store is a member and is destroyed after this body has run, so the current-store
        // pointer is cleared while the store still exists.
        engine::PrefsStore::SetCurrent(nullptr);
        engine::Application::SetScreen(1280, 720, 160.0f);
    }

    // The joystick images a player sees: the visible ones of a sprite.
    std::vector<engine::Image*> Shown(const std::string& sprite) const {
        std::vector<engine::Image*> shown;
        // Passing true also finds images on inactive objects; the condition below drops those and
        // the disabled ones.
        for (engine::Image* image : engine::GameObject::Find("Canvas_controller")
                                        ->GetComponentsInChildren<engine::Image>(true)) {
            if (image->sprite == sprite && image->isActiveAndEnabled()) {
                shown.push_back(image);
            }
        }
        return shown;
    }

    // Exactly one ring and one knob show, and the knob lies wholly inside the ring.
    void ExpectOneRingWithItsKnob(const char* what) {
        SCOPED_TRACE(what);
        const auto rings = Shown("joystick_base");
        const auto knobs = Shown("joystick_knob");
        // A failed ASSERT leaves this helper but not the calling test, and ringAt then keeps its
        // earlier value.
        ASSERT_EQ(rings.size(), 1u);
        ASSERT_EQ(knobs.size(), 1u);
        const engine::Rect ring = ScreenRectOf(rings[0]->gameObject());
        const engine::Rect knob = ScreenRectOf(knobs[0]->gameObject());
        // The knob's far edge must not pass the ring's. With a ring 150 wide and a knob 60 wide
        // the centres could be 45 apart; 0.01 allows for rounding.
        EXPECT_LE(glm::distance(knob.center(), ring.center()) + knob.width() * 0.5f,
                  ring.width() * 0.5f + 0.01f);
        ringAt = ring.center();
    }

    engine::InputSystem& input() { return runtime.GetOrCreateSystem<engine::InputSystem>(); }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    engine::TouchJoystick* stick = nullptr;
    FollowThumScript* thumbFollow = nullptr;
    glm::vec2 ringAt{0.0f};
};

TEST_F(SandboxControls, OneRingShowsWithItsKnobInsideItWhateverHoldsTheStick) {
    ExpectOneRingWithItsKnob("at rest");
    const glm::vec2 rest = ringAt;
    EXPECT_EQ(rest, glm::vec2(thumbFollow->savPosFake));

    for (engine::KeyCode key : {engine::KeyCode::W, engine::KeyCode::D}) {
        input().QueueKey(key, true);
        Seconds(1);
        ExpectOneRingWithItsKnob(key == engine::KeyCode::W ? "W held" : "D held");
        EXPECT_NEAR(glm::distance(ringAt, rest), 0.0f, 0.01f);
        input().QueueKey(key, false);
        Frames(1);
        ExpectOneRingWithItsKnob("keys let go");
    }

    // The mouse: the base comes under the pointer and the knob follows a drag to its rim.
    const int mouse = engine::PointerEvent::kMouse;
    const glm::vec2 down(400, 420);
    input().QueuePointerDown(mouse, down);
    Frames(1);
    ExpectOneRingWithItsKnob("pressed");
    EXPECT_NEAR(glm::distance(ringAt, down), 0.0f, 0.01f);
    input().QueuePointerMove(mouse, down + glm::vec2(300, -100));
    Frames(10);
    ExpectOneRingWithItsKnob("dragged far");
    // Read before the release, since the base may have trailed the drag and the decoy has to start
    // from here.
    const glm::vec2 letGo = ringAt;
    input().QueuePointerUp(mouse, down + glm::vec2(300, -100));
    Frames(1);
    // The decoy takes over where the base was, and slides home.
    ExpectOneRingWithItsKnob("let go");
    EXPECT_TRUE(thumbFollow->smoothFake);
    // A frame covers about 2 % of the way home, so 5 % leaves some room, while a decoy that jumped
    // home at once would fail.
    EXPECT_LT(glm::distance(ringAt, letGo), 0.05f * glm::distance(letGo, rest));
    Seconds(1.5);
    ExpectOneRingWithItsKnob("back at rest");
    EXPECT_NEAR(glm::distance(ringAt, rest), 0.0f, 0.1f);
}

// One step closes 8 % of a gap of 0.6 maxValue, which moves the base by 0.048 maxValue; a second
// step in the same frame would bring that to about 0.092 and fail the check.
TEST_F(SandboxControls, TheBaseTakesOneStepPerStickReport) {
    // A knob range past half of maxValue lets the thumb pull the base.
    const float maxValue = thumbFollow->maxValue;
    stick->radius = maxValue;
    const glm::vec2 down(400, 420);
    input().QueuePointerDown(engine::PointerEvent::kMouse, down);
    Frames(1);
    input().QueuePointerMove(engine::PointerEvent::kMouse, down + glm::vec2(0.6f * maxValue, 0));
    Frames(1);
    const glm::vec2 base = thumbFollow->rectBack->screenPosition();
    EXPECT_NEAR(base.x - down.x, 0.6f * maxValue * 4.0f * 0.02f, 0.5f);
    EXPECT_NEAR(base.y, down.y, 1e-3f);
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

// Runs once for each row of screens below. Its destructor restores the static platform flag as
// well as the screen, since both would carry over into other tests.
class ControlSizes : public CameraWorld, public ::testing::WithParamInterface<Screen> {
protected:
    ~ControlSizes() override {
        JoystickSizeScript::androidPlatform = false;
        engine::Application::SetScreen(1280, 720, 160.0f);
    }
};

// The platform flag and the screen are set before the script exists, and the rectangles are
// assigned before the first frame, after which the sizes are checked.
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

    // The rectangles start at 150 x 150, so 150 afterwards means the script left them alone. On a
    // large screen both bases get 190, while the thumbs differ: 80 for the real one, 70 for the
    // decoy's.
    const float big = s.larger ? 190.0f : 150.0f;
    EXPECT_EQ(sizes->joystick->rect().size(), glm::vec2(big));
    EXPECT_EQ(sizes->fjoystick->rect().size(), glm::vec2(big));
    EXPECT_EQ(sizes->thumb->rect().size(), glm::vec2(s.larger ? 80.0f : 150.0f));
    EXPECT_EQ(sizes->fthumb->rect().size(), glm::vec2(s.larger ? 70.0f : 150.0f));
    // The diagonal in pixels over the density: 1080 x 2340 has about 2577 pixels corner to corner,
    // and 2577 / 402.7 is 6.4 inches. A density of 0 must give 0.
    EXPECT_NEAR(sizes->DeviceDiagonalSizeInInches(), s.inches, 0.01f);
    // On Android the measurement has to be the first line in the log. The number after the prefix
    // is parsed back and compared with a tolerance, so its count of decimals matters little.
    if (s.android) {
        const std::string prefix = "Getting device inches: ";
        ASSERT_FALSE(logLines.empty());
        ASSERT_EQ(logLines.front().rfind(prefix, 0), 0u) << logLines.front();
        EXPECT_NEAR(std::strtof(logLines.front().c_str() + prefix.size(), nullptr), s.inches,
                    0.01f);
    }
}

// The first two rows differ in density alone, which puts the limit between 6.4 and 6.608 inches.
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

// The joystick is created at the root, not under the canvas, so switching the canvas on can't wake
// it by itself; the script has to.
TEST_F(CameraWorld, SwitchingTheControlsOnSwitchesTheJoystickOn) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas_controller");
    engine::GameObject* joystick = engine::GameObject::Create("Joystick");
    auto* active = canvas->AddComponent<ActiveJoystickScript>();
    active->joystickGO = joystick;
    canvas->SetActive(false);
    joystick->SetActive(false);
    canvas->SetActive(true);
    EXPECT_TRUE(joystick->activeSelf());
    // The second round shows that it works on a later switch-on too, not just the first.
    joystick->SetActive(false);
    canvas->SetActive(false);
    canvas->SetActive(true);
    EXPECT_TRUE(joystick->activeSelf());
}

}  // namespace
}  // namespace game::test
