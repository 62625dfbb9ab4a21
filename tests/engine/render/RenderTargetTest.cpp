/*
 * Checks that a camera's picture can go into a named texture and appear inside the UI, and that a
 * partial redraw reports the area it changed. SetUp builds the scene afresh for each test. Draw
 * advances the runtime, renders into a framebuffer and copies the result into a pixel buffer,
 * which the colour helpers then read. A change to the scene therefore shows in the checks only
 * after another Draw.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr int kWidth = 384;
constexpr int kHeight = 216;

// A model seen by a camera that draws into a texture, shown by a RawImage over a green panel
// in the left half of the screen; a screen camera elsewhere sees a blue floor.
class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(kWidth, kHeight, 96.0f);
        // The order matters: the renderer and the framebuffer both need a current GL context, and
        // && stops at the first failure. The result is kept rather than asserted here, so each
        // test must check it before drawing.
        ready =
            OffscreenContext::Shared() && renderer.Initialize() && picture.Resize(kWidth, kHeight);

        GameObject* screenCamera = GameObject::Create("Main Camera");
        screenCamera->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        screenCamera->transform().SetPosition({0, 3, -6});
        screenCamera->transform().LookAt({0, 0, 0});
        Add("Floor", "box", {0, -0.5f, 0}, {0.1f, 0.1f, 1.0f, 1})
            ->transform()
            .SetLocalScale({20, 1, 20});

        // Far below the floor, where the screen camera does not look.
        GameObject* previewCamera = GameObject::Create("PreviewCamera");
        preview = previewCamera->AddComponent<Camera>();
        // This name is the only link between the camera and the RawImage below, which asks for the
        // same string. The 128 x 128 texture is stretched over the image's 192 x 216 pixels.
        preview->targetTexture = "preview";
        preview->targetWidth = 128;
        preview->targetHeight = 128;
        // Alpha 0 matters more than the black: wherever the model does not cover the texture, the
        // panel behind it must stay visible.
        preview->backgroundColor = {0, 0, 0, 0};
        previewCamera->transform().SetPosition({0, -100, -4});
        previewCamera->transform().LookAt({0, -100, 0});
        model = Add("Model", "box", {0, -99.2f, 0}, {1.0f, 0.1f, 0.1f, 1});
        model->transform().SetLocalScale({1, 0.8f, 1});

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Created before the RawImage in the same rectangle, because later siblings draw on top.
        // Swapped, the panel would cover the preview.
        Image* panel = Element(canvas, "Panel")->AddComponent<Image>();
        panel->color = {0.1f, 0.9f, 0.1f, 1};
        raw = Element(canvas, "Preview")->AddComponent<RawImage>();
        raw->texture = "preview";
    }
    // The screen size is static state that outlives the fixture, so it is set to 1920 x 1080 for
    // whatever runs next.
    void TearDown() override { Application::SetScreen(1920, 1080, 400.0f); }

    MeshRenderer* Add(const char* name, const char* mesh, glm::vec3 position, glm::vec4 color) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        renderer->material.color = color;
        return renderer;
    }
    // The left half of the reference canvas, 960 x 1080: the picture's x 0 to 191.
    static GameObject* Element(GameObject* canvas, const char* name) {
        GameObject* object = GameObject::Create(name, canvas);
        RectTransform* rect = object->AddComponent<RectTransform>();
        // Both anchors sit in one corner, so sizeDelta is the full size and the position counts
        // from the bottom left: 480 ± 480 gives 0 to 960, a fifth of which is 0 to 192 in the
        // picture.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = {480, 540};
        rect->sizeDelta = {960, 1080};
        return object;
    }

    // Returns the redrawn area. A full render reports the whole picture, while RenderChanges may
    // return an empty box. The pixels are read back in both cases, so At works even when nothing
    // was redrawn.
    FrameDamage::Rect Draw(bool changesOnly) {
        runtime.Step(1.0 / 60.0);
        picture.Bind();
        FrameDamage::Rect box{0, 0, kWidth, kHeight};
        if (changesOnly) {
            box = renderer.RenderChanges(runtime, kWidth, kHeight);
        } else {
            renderer.Render(runtime, kWidth, kHeight);
        }
        picture.ReadPixels(pixels);
        return box;
    }
    // Picture pixels from the top left.
    const uint8_t* At(int x, int y) const {
        // Four bytes per pixel, rows from the top: At(96, 70) starts at byte (70 * 384 + 96) * 4 =
        // 107904. The pointer leads into pixels, so use it before the next Draw. Coordinates are
        // not range-checked.
        return pixels.data() + (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    }
    static bool Red(const uint8_t* p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }
    static bool Green(const uint8_t* p) { return p[1] > 150 && p[0] < 80 && p[2] < 80; }
    static bool Blue(const uint8_t* p) { return p[2] > 100 && p[0] < 80 && p[1] < 80; }

    Runtime runtime;
    Renderer renderer;
    Framebuffer picture;
    std::vector<uint8_t> pixels;
    bool ready = false;
    // These point at components of objects created in SetUp; the fixture does not own or delete
    // them.
    Camera* preview = nullptr;
    MeshRenderer* model = nullptr;
    RawImage* raw = nullptr;
};

TEST_F(RenderTargetTest, TheCamerasPictureShowsInsideThePanelOnlyUprightAndOverItsBackground) {
    ASSERT_TRUE(ready) << "no offscreen GL";
    Draw(false);
    // The model stands above the preview camera's line of sight: it shows in the upper half
    // of the image, the clear background lets the green panel through, and the screen
    // camera's right half shows its own floor and never the model.
    EXPECT_TRUE(Red(At(96, 70))) << "the model, above the image's middle";
    EXPECT_TRUE(Green(At(96, 200))) << "the panel, through the clear lower part";
    EXPECT_TRUE(Green(At(10, 10)));
    bool redOnTheRight = false;
    for (int y = 0; y < kHeight; y += 4) {
        // Starts 8 pixels past the image's edge at 192, so blending along that edge cannot count
        // as the model.
        for (int x = 200; x < kWidth; x += 4) {
            redOnTheRight = redOnTheRight || Red(At(x, y));
        }
    }
    EXPECT_FALSE(redOnTheRight) << "the screen camera does not draw the preview";
    EXPECT_TRUE(Blue(At(290, 180)));

    raw->SetEnabled(false);
    Draw(false);
    EXPECT_TRUE(Green(At(96, 70))) << "hidden, the image shows nothing";
}

TEST_F(RenderTargetTest, OnlyAChangeOfThePreviewRedrawsItsImage) {
    ASSERT_TRUE(ready) << "no offscreen GL";
    // Two draws let the first full picture settle; the third must then find nothing to do.
    Draw(true);
    Draw(true);
    EXPECT_TRUE(Draw(true).empty()) << "a still preview draws nothing";
    model->transform().SetRotation(MathUtil::Euler(0, 30, 0));
    FrameDamage::Rect box = Draw(true);
    ASSERT_FALSE(box.empty()) << "the turned model is redrawn";
    // The image ends at x 192, so the limit of 193 leaves one pixel of slack for rounding at the
    // edge.
    EXPECT_LE(box.x1, kWidth / 2 + 1) << "within the image";
    EXPECT_TRUE(Red(At(96, 70)));
    EXPECT_TRUE(Draw(true).empty());
    preview->backgroundColor = {1, 1, 1, 1};
    EXPECT_FALSE(Draw(true).empty()) << "a new background is a new picture";
    // The panel's own blue is 0.1, about 26 of 255, so a value over 200 can only come from the now
    // opaque white background.
    EXPECT_GT(At(96, 200)[2], 200) << "drawn white where the panel showed through";
}

}  // namespace
}  // namespace engine
