#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kWidth = 384;
constexpr int kHeight = 216;

// A canvas at the reference size scaled down to 384 x 216 (a fifth), with no camera: the
// picture is the plain clear colour plus the UI.
class UiRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(kWidth, kHeight, 96.0f);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { Application::SetScreen(1920, 1080, 400.0f); }

    // A child rectangle in canvas units (reference 1920 x 1080), centred at `centre` from the
    // canvas's bottom left.
    GameObject* Element(const char* name, glm::vec2 centre, glm::vec2 size) {
        GameObject* object = GameObject::Create(name, canvas);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        return object;
    }

    Picture Render() {
        Picture picture;
        std::string error;
        EXPECT_TRUE(Screenshot::Capture(runtime, kWidth, kHeight, picture, &error)) << error;
        return picture;
    }

    Runtime runtime;
    GameObject* canvas = nullptr;
};

TEST_F(UiRenderTest, ImagesDrawInTheirRectanglesInOrderWithGreyAndFill) {
    Image* back = Element("Back", {500, 540}, {600, 600})->AddComponent<Image>();
    back->color = {0, 0, 1, 1};
    Image* front = Element("Front", {500, 540}, {200, 200})->AddComponent<Image>();
    front->color = {1, 0, 0, 1};
    Image* grey = Element("Grey", {1400, 540}, {300, 300})->AddComponent<Image>();
    grey->color = {1, 0, 0, 1};
    grey->grey = true;
    Image* bar = Element("Bar", {960, 100}, {1000, 100})->AddComponent<Image>();
    bar->color = {0, 1, 0, 1};
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.25f;
    runtime.Step(0.02);
    Picture picture = Render();
    ASSERT_EQ(picture.width, kWidth);

    // Canvas units to picture pixels: a fifth, y from the top.
    auto at = [&](float x, float y) { return picture.At(int(x / 5), kHeight - 1 - int(y / 5)); };
    const uint8_t* frontPixel = at(500, 540);
    EXPECT_GT(frontPixel[0], 200);
    EXPECT_LT(frontPixel[2], 50) << "the later sibling draws on top";
    const uint8_t* backPixel = at(300, 540);
    EXPECT_GT(backPixel[2], 200);
    EXPECT_LT(backPixel[0], 50);
    const uint8_t* greyPixel = at(1400, 540);
    EXPECT_NEAR(greyPixel[0], greyPixel[1], 2);
    EXPECT_NEAR(greyPixel[1], greyPixel[2], 2);
    EXPECT_GT(greyPixel[0], 40);
    // A quarter of the bar, from its left end at x = 460.
    EXPECT_GT(at(500, 100)[1], 200);
    EXPECT_LT(at(800, 100)[1], 100);
}

// The keyboard's focus shows as a frame just outside its button, and only while it is there.
TEST_F(UiRenderTest, TheFocusedButtonIsFramed) {
    canvas->GetComponent<Canvas>()->navigation = true;
    GameObject* play = Element("Play", {960, 540}, {400, 200});
    play->AddComponent<Image>()->color = {0, 0, 1, 1};
    Button* button = play->AddComponent<Button>();
    runtime.Step(0.02);
    auto isYellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 170 && p[2] < 100; };

    // The button spans x 152 to 232 of the picture; the frame is a few pixels outside it.
    Picture before = Render();
    EXPECT_FALSE(isYellow(before.At(149, 108)));
    runtime.GetOrCreateSystem<UiSystem>().SetFocus(button);
    Picture framed = Render();
    EXPECT_TRUE(isYellow(framed.At(149, 108)));
    EXPECT_TRUE(isYellow(framed.At(234, 108)));
    EXPECT_FALSE(isYellow(framed.At(192, 108))) << "the button itself is not painted over";
    button->isInteractable = false;
    EXPECT_FALSE(isYellow(Render().At(149, 108)));
}

// Quads that share a texture are drawn together; a plain quad between two of them must still
// come out in its place and in its own colour.
TEST_F(UiRenderTest, APlainQuadBetweenTwoSpritesKeepsItsColourAndItsPlace) {
    Image* first = Element("First", {400, 540}, {400, 400})->AddComponent<Image>();
    first->sprite = "coin";
    Image* plain = Element("Plain", {600, 540}, {200, 200})->AddComponent<Image>();
    plain->color = {0, 1, 0, 1};
    Image* second = Element("Second", {800, 540}, {400, 400})->AddComponent<Image>();
    second->sprite = "coin";
    runtime.Step(0.02);
    Picture picture = Render();
    auto at = [&](float x, float y) { return picture.At(int(x / 5), kHeight - 1 - int(y / 5)); };
    // Over the first coin, the plain quad shows green.
    const uint8_t* over = at(550, 540);
    EXPECT_GT(over[1], 200);
    EXPECT_LT(over[0], 80);
    EXPECT_LT(over[2], 80);
    // The second coin is drawn after it: its gold covers the quad's right part.
    const uint8_t* under = at(690, 540);
    EXPECT_GT(under[0], 200);
    EXPECT_GT(under[1], 150);
    EXPECT_LT(under[2], 120);
    // And the first coin shows its gold where nothing covers it.
    const uint8_t* coin = at(400, 540);
    EXPECT_GT(coin[0], 200);
    EXPECT_LT(coin[2], 120);
}

TEST_F(UiRenderTest, TextsDrawAndTheirTexturesAreRebuiltOnlyWhenNeeded) {
    Text* label = Element("Label", {960, 540}, {1600, 300})->AddComponent<Text>();
    label->text = "GLUBBARA";
    label->fontSize = 200;
    label->color = {1, 1, 0, 1};
    runtime.Step(0.02);

    TextCache& cache = [&]() -> TextCache& {
        Picture warmup = Render();
        int inked = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = warmup.At(x, y);
                inked += p[0] > 200 && p[1] > 200 && p[2] < 80;
            }
        }
        EXPECT_GT(inked, 300) << "yellow text on the dark clear colour";
        return Screenshot::SharedRenderer()->ui().texts();
    }();
    int builds = cache.builds();
    Render();
    label->color = {0, 1, 1, 1};
    Render();
    EXPECT_EQ(cache.builds(), builds) << "the same text, or a new colour, reuses the texture";
    label->text = "SCORE 10";
    Render();
    EXPECT_EQ(cache.builds(), builds + 1);
    label->fontSize = 100;
    Render();
    EXPECT_EQ(cache.builds(), builds + 2);
}

// The texture keeps only a text's inked part; drawn, every glyph pixel must still land
// exactly where the whole laid-out line would have put it.
TEST_F(UiRenderTest, ATextDrawsPixelForPixelWhereItsLineIsAligned) {
    // 1600 x 300 canvas units centred at (960, 540): target pixels x 32..352, y 78..138.
    Text* label = Element("Label", {960, 540}, {1600, 300})->AddComponent<Text>();
    label->text = "Gold 25 / Time";
    label->fontSize = 200;
    label->color = {1, 1, 0, 1};
    runtime.Step(0.02);
    Picture screen = Render();

    Picture line;
    ASSERT_TRUE(TextRasterizer::Instance().Render(label->text, 40, 0, TextAlignment::Center, line));
    int left = (32 + 352 - line.width) / 2;
    int top = (78 + 138 - line.height) / 2;
    const uint8_t* clear = screen.At(0, 0);
    int inked = 0;
    for (int y = 0; y < line.height; ++y) {
        for (int x = 0; x < line.width; ++x) {
            uint8_t alpha = line.At(x, y)[3];
            const uint8_t* p = screen.At(left + x, top + y);
            if (alpha == 255) {
                ++inked;
                EXPECT_TRUE(p[0] > 200 && p[1] > 200 && p[2] < 80) << "ink at " << x << "," << y;
            } else if (alpha == 0) {
                EXPECT_TRUE(p[0] == clear[0] && p[1] == clear[1] && p[2] == clear[2])
                    << "nothing at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(inked, 200);
    const TextCache::Entry& entry = [&]() -> const TextCache::Entry& {
        return Screenshot::SharedRenderer()->ui().texts().Get(*label, 40, 0, TextAlignment::Center,
                                                              0);
    }();
    EXPECT_EQ(entry.width, line.width);
    EXPECT_LT(entry.inkHeight, line.height) << "the empty rows above and below are left out";
}

}  // namespace
}  // namespace engine
