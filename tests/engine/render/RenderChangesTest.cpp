/*
 * Tests that redrawing only what changed in a kept framebuffer gives the same pixels as drawing
 * the frame whole. The fixture builds a small scene with meshes, fog, an image and a text; Step
 * advances it once, draws it both ways and leaves the two pixel arrays to be compared. The kept
 * framebuffer carries its contents from step to step, so a place missed once shows as a
 * difference, and the order of steps within a test matters. The area of the returned box shows
 * whether more was redrawn than needed.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AdConfig.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/Fog.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Sky.h"
#include "engine/view/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A picture drawn change by change must come out as the one drawn whole: each step below
// changes something, draws only the changes into a kept picture, and compares it with a whole
// drawing of the same frame.
class RenderChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(kWidth, kHeight, 96.0f);
        // Evaluated left to right and stopped at the first failure, so the renderer and
        // framebuffers are set up only once a context exists. Each test asserts this flag before
        // it draws.
        ready = OffscreenContext::Shared() && renderer.Initialize() &&
                kept.Resize(kWidth, kHeight) && whole.Resize(kWidth, kHeight);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->transform().SetPosition({0, 4, -9});
        camera->transform().LookAt({0, 0, 0});
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<DirectionalLight>();
        sun->AddComponent<Fog>();
        sun->transform().SetRotation(MathUtil::Euler(50, 30, 0));
        Add("Ground", "plane", {0, 0, 0}, {0.4f, 0.8f, 0.4f, 1})
            ->transform()
            .SetLocalScale({3, 1, 3});
        mover = Add("Mover", "box", {-2, 0.5f, 0}, {0.9f, 0.2f, 0.2f, 1});
        Add("Still", "sphere", {2, 0.5f, 1}, {0.2f, 0.3f, 0.9f, 1});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* icon = GameObject::Create("Icon", canvas);
        RectTransform* rect = icon->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->anchoredPosition = {200, -150};
        rect->sizeDelta = {200, 200};
        image = icon->AddComponent<Image>();
        // Partly transparent, so drawing it again over its own old pixels would blend it twice and
        // differ from the whole drawing; what lies beneath has to be redrawn first.
        image->color = {1, 1, 0, 0.8f};
        GameObject* label = GameObject::Create("Label", canvas);
        RectTransform* labelRect = label->AddComponent<RectTransform>();
        labelRect->anchorMin = labelRect->anchorMax = {1, 1};
        labelRect->anchoredPosition = {-300, -100};
        labelRect->sizeDelta = {500, 120};
        text = label->AddComponent<Text>();
        text->text = "12";
        text->fontSize = 60;
    }
    void TearDown() override { Application::SetScreen(1920, 1080, 400.0f); }

    MeshRenderer* Add(const char* name, const char* mesh, glm::vec3 position, glm::vec4 color) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        renderer->material.color = color;
        return renderer;
    }

    // Draws the changes into the kept picture and the frame whole elsewhere; the box drawn.
    FrameDamage::Rect Step() {
        // Time advances once, before both drawings, so that they show the same state; a step
        // between them would make moving or fading things differ.
        runtime.Step(1.0 / 60.0);
        kept.Bind();
        FrameDamage::Rect box = renderer.RenderChanges(runtime, kWidth, kHeight);
        kept.ReadPixels(keptPixels);
        whole.Bind();
        renderer.Render(runtime, kWidth, kHeight);
        whole.ReadPixels(wholePixels);
        return box;
    }
    static int Area(const FrameDamage::Rect& r) {
        return r.empty() ? 0 : (r.x1 - r.x0) * (r.y1 - r.y0);
    }

    Runtime runtime;
    Renderer renderer;
    Framebuffer kept;
    Framebuffer whole;
    std::vector<uint8_t> keptPixels;
    std::vector<uint8_t> wholePixels;
    bool ready = false;
    Camera* camera = nullptr;
    MeshRenderer* mover = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST_F(RenderChangesTest, DrawingOnlyTheChangesGivesTheWholePicture) {
    ASSERT_TRUE(ready) << "no offscreen GL";
    EXPECT_EQ(Area(Step()), kWidth * kHeight) << "the first frame is drawn whole";
    ASSERT_EQ(keptPixels, wholePixels);
    EXPECT_EQ(Area(Step()), 0) << "nothing changed";
    ASSERT_EQ(keptPixels, wholePixels);

    // The flag picks the bound on the redrawn area: a small change must stay under half of the
    // 57600 pixels, any other must redraw them all.
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool small;
    };
    // The entries build on each other, as each is applied to the scene the ones before it left
    // behind; reordering them changes what is tested.
    const std::vector<Change> changes = {
        {"a box moved",
         [&] {
             mover->transform().SetPosition({-1, 0.5f, 0.5f});
         },
         true},
        {"a box turned and recoloured",
         [&] {
             mover->transform().SetRotation(MathUtil::Euler(0, 30, 0));
             mover->material.color = {0.9f, 0.9f, 0.2f, 1};
         },
         true},
        {"a box switched off", [&] { mover->SetEnabled(false); }, true},
        {"a box switched on", [&] { mover->SetEnabled(true); }, true},
        {"an image recoloured",
         [&] {
             image->color = {0, 1, 1, 1};
         },
         true},
        {"a text changed", [&] { text->text = "345"; }, true},
        {"a box and an image far apart changed",
         [&] {
             mover->transform().SetPosition({-2, 0.5f, 0});
             image->color = {1, 0, 1, 1};
         },
         true},
        {"the camera moved",
         [&] {
             camera->transform().SetPosition({0.5f, 4, -9});
         },
         false},
    };
    for (const Change& change : changes) {
        change.apply();
        int area = Area(Step());
        EXPECT_GT(area, 0) << change.what;
        if (change.small) {
            EXPECT_LT(area, kWidth * kHeight / 2) << change.what;
        } else {
            EXPECT_EQ(area, kWidth * kHeight) << change.what;
        }
        // An assertion that ends the test, because later steps would draw onto a picture that is
        // already wrong.
        ASSERT_EQ(keptPixels, wholePixels) << change.what;
        // A second step without a change must redraw nothing, which shows that the change was
        // recorded and isn't reported again.
        EXPECT_EQ(Area(Step()), 0) << "after " << change.what;
    }
    // The scene is unchanged here, so the full redraw comes from this call alone.
    renderer.InvalidateChanges();
    EXPECT_EQ(Area(Step()), kWidth * kHeight) << "told the picture was lost";
}

// A ribbon is drawn apart from the meshes: its places must be noted too, both while its part
// moves and while it fades out behind a part that stopped; so must the sky the cameras clear to.
TEST_F(RenderChangesTest, ATrailAndTheSkyAreRedrawnWhereTheyChange) {
    ASSERT_TRUE(ready) << "no offscreen GL";
    TrailRenderer* trail = mover->gameObject().AddComponent<TrailRenderer>();
    trail->width = 0.6f;
    trail->color = {1, 1, 1, 1};
    // Two unchecked steps take in the new component before the moves that are checked.
    Step();
    Step();
    for (int i = 1; i <= 10; ++i) {
        // Moves from -1.75 to 0.5 in steps of a quarter unit, so the ribbon grows behind the box.
        mover->transform().SetPosition({-2.0f + 0.25f * static_cast<float>(i), 0.5f, 0});
        EXPECT_GT(Area(Step()), 0) << "moving, step " << i;
        ASSERT_EQ(keptPixels, wholePixels) << "moving, step " << i;
    }
    int fading = 0;
    // Forty steps are about 0.67 seconds. The trail's default lifetime must fit within that, or
    // the check for an empty redraw after the loop fails.
    for (int i = 0; i < 40; ++i) {
        // Counted instead of demanded at each step, since the steps after the ribbon has gone
        // redraw nothing.
        fading += Area(Step()) > 0 ? 1 : 0;
        ASSERT_EQ(keptPixels, wholePixels) << "fading, step " << i;
    }
    EXPECT_GT(fading, 0) << "the fading ribbon was redrawn";
    EXPECT_EQ(Area(Step()), 0) << "the ribbon has gone";

    Sky* sky = camera->gameObject().AddComponent<Sky>();
    sky->color = {0.05f, 0.05f, 0.2f, 1};
    EXPECT_EQ(Area(Step()), kWidth * kHeight) << "a sky switched on";
    ASSERT_EQ(keptPixels, wholePixels);
    sky->SetEnabled(false);
    EXPECT_EQ(Area(Step()), kWidth * kHeight) << "a sky switched off";
    ASSERT_EQ(keptPixels, wholePixels);
}

TEST_F(RenderChangesTest, AScaledScenePassIsStretchedOverThePictureUnderASharpUi) {
    ASSERT_TRUE(ready) << "no offscreen GL";
    // A single step serves both drawings, so the scene scale is the only thing that differs
    // between the two pictures.
    runtime.Step(1.0 / 60.0);
    whole.Bind();
    renderer.Render(runtime, kWidth, kHeight);
    whole.ReadPixels(wholePixels);
    renderer.SetSceneScale(0.5f);
    kept.Bind();
    renderer.Render(runtime, kWidth, kHeight);
    kept.ReadPixels(keptPixels);
    renderer.SetSceneScale(1.0f);
    ASSERT_EQ(keptPixels.size(), wholePixels.size());
    // Only edges soften: nearly every pixel keeps its colour.
    size_t far = 0;
    for (size_t i = 0; i < wholePixels.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            // The bytes are promoted to int before subtracting, so the difference can be negative.
            // A pixel counts once, however many of its three colour channels are off.
            if (std::abs(keptPixels[i + c] - wholePixels[i + c]) > 48) {
                ++far;
                break;
            }
        }
    }
    // Four bytes a pixel, then one in twenty: 230400 bytes make 57600 pixels, of which fewer than
    // 2880 may be far off.
    EXPECT_LT(far, wholePixels.size() / 4 / 20) << "pixels far from the full-size picture";
    // The picture is the one it was drawn into, not the smaller one: its far corner is drawn.
    const size_t corner = wholePixels.size() - 4;
    // The last four bytes are the final pixel, and offset 3 is its alpha.
    EXPECT_EQ(keptPixels[corner + 3], wholePixels[corner + 3]);
    EXPECT_NEAR(keptPixels[corner], wholePixels[corner], 8);
}

// An ad over the window is drawn whole while it shows, and once more as it goes: a kept picture
// never keeps any of it, nor misses its countdown.
TEST_F(RenderChangesTest, AnAdIsDrawnWholeWhileItShowsAndLeavesNothingBehind) {
    ASSERT_TRUE(ready);
    LocalNetworkConfig config;
    LocalAdNetwork ads(config);
    Ads::SetService(&ads);
    // Whatever the test ends with, the next one draws no ad of this one.
    struct Unset {
        // Declared after the network, so destroyed before it: the service is unset while the
        // network still exists, even when an assertion leaves the test early.
        ~Unset() { Ads::SetService(nullptr); }
    } unset;
    ads.Initialize();
    // The values passed to Update rise through the whole test like a running clock, from 1.0 to
    // 9.1.
    ads.Update(1.0);
    ads.LoadInterstitial("i");
    ads.Update(3.0);
    // Two steps get the first whole drawing out of the way, so that the full areas below can only
    // come from the ad.
    Step();
    Step();
    ASSERT_EQ(Area(Step()), 0);  // nothing moves

    ads.ShowInterstitial("i");
    ads.Update(3.1);
    for (int frame = 0; frame < 3; ++frame) {
        // The clock reads 3.2, 4.2 and 5.2 while the scene stands still, yet each frame must be
        // drawn whole.
        ads.Update(3.2 + frame);
        EXPECT_EQ(Area(Step()), kWidth * kHeight);
        EXPECT_EQ(keptPixels, wholePixels);
    }
    ads.Update(9.0);
    ads.RequestClose();
    // The request is followed by another Update before the overlay is expected to be hidden.
    ads.Update(9.1);
    ASSERT_FALSE(ads.overlayState().visible);
    // The ad is already hidden, but its pixels are still in the kept picture; this one whole
    // drawing replaces them, and the step after it finds nothing to do.
    EXPECT_EQ(Area(Step()), kWidth * kHeight);
    EXPECT_EQ(keptPixels, wholePixels);
    EXPECT_EQ(Area(Step()), 0);
}

}  // namespace
}  // namespace engine
