/*
 * Checks the slider, the scroll view and the sprite library through what a game would see of them:
 * values, rects, pixels and notifications. The widget tests change a value or drag a pointer, then
 * compare the resulting layout with the events received. The sprite tests write small PNG files
 * into a temporary folder, point the shared SpriteLibrary at it and follow the pixels through
 * loading, release and reloading.
 */
#include "UiTestSupport.h"
#include "tests/support/TestSupport.h"

#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiSystem.h"

#include <stb_image_write.h>

#include <filesystem>

namespace engine::uitest {
namespace {

using WidgetTest = UiTest;

TEST_F(WidgetTest, SliderKeepsItsValueWithinItsBoundsAndMovesItsFill) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* gauge = MakeRect("Gauge", canvas, {0, 0}, {400, 40});
    GameObject* fill = MakeRect("Fill", gauge, {0, 0}, {0, 0});
    Slider* slider = gauge->AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(fill->GetComponent<RectTransform>());
    std::vector<float> changes;
    slider->valueChanged.Subscribe([&](float v) { changes.push_back(v); });
    // The listener is already subscribed, but raising the maximum leaves the value as it is, so it
    // adds nothing to `changes`.
    slider->SetMaxValue(10.0f);

    struct Case {
        float set, value, normalized;
    };
    // The range is 0 to 10: 4 gives 4 / 10 = 0.4, 15 is held at 10 and -3 at 0. The fill's right
    // anchor takes the same fraction.
    const Case cases[] = {{4.0f, 4.0f, 0.4f}, {15.0f, 10.0f, 1.0f}, {-3.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized) << c.set;
        EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, c.normalized);
    }
    slider->SetValue(0.0f);  // unchanged: no notification
    EXPECT_EQ(changes, (std::vector<float>{4.0f, 10.0f, 0.0f}));

    slider->SetValue(8.0f);
    // The value drops from 8 to 5 without a SetValue call, and listeners still hear of it.
    slider->SetMaxValue(5.0f);  // a lower maximum pulls the value down with it
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_FLOAT_EQ(changes.back(), 5.0f);
    slider->wholeNumbers = true;
    // Whole numbers round to the nearest, so 2.6 becomes 3 rather than 2.
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetMinValue(5.0f);  // equal bounds: empty, not a division by zero
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(WidgetTest, ScrollRectMovesItsContentAndReportsThePosition) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("View", canvas, {0, 0}, {400, 400});
    // The content is 1400 high in a view of 400, which leaves 1000 units to scroll. Position 1
    // shows its top and 0 its bottom.
    GameObject* content = MakeRect("Content", view, {0, 0}, {400, 1400});
    GameObject* listener = GameObject::Create("Listener");
    Receiver* receiver = listener->AddComponent<Receiver>();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(content->GetComponent<RectTransform>());
    scroll->horizontal = false;
    scroll->onValueChanged.push_back(PersistentCall{Ref<GameObject>(listener), "Moved", {}});

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);  // centred
    scroll->SetVerticalNormalizedPosition(1.0f);                  // the top of the content in view
    Rect v = view->GetComponent<RectTransform>()->screenRect();
    Rect c = content->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(c.max.y, v.max.y, 0.01f);
    // One change of position gives one call, with the vertical position in y.
    ASSERT_EQ(receiver->vectors.size(), 1u);
    EXPECT_NEAR(receiver->vectors[0].y, 1.0f, 1e-5f);

    // Dragging up shows lower parts, and the content never leaves its bounds.
    UiSystem& ui = runtime.GetOrCreateSystem<UiSystem>();
    ui.PointerDown(0, {960, 540});
    ui.PointerMove(0, {960, 840});
    // The pointer went up by 300, and 300 of the 1000 units is 0.3, so the position falls from 1
    // to 0.7.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.7f, 1e-4f);
    // This is 4460 above the press, far past the range, so the position stops at 0.
    ui.PointerMove(0, {960, 5000});
    ui.PointerUp(0, {960, 5000});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    // `c` is a copy taken before the drag and has to be read again. The view has not moved, so `v`
    // still holds.
    c = content->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(c.min.y, v.min.y, 0.01f);
}

class SpriteTest : public UiTest {
protected:
    // Members are initialised in order of declaration and before this body, so `temp` must stay
    // above `folder`. The destructor body runs before the members go, so the library gets another
    // folder while `temp` still exists.
    SpriteTest() { SpriteLibrary::Instance().SetFolder(folder.string()); }
    ~SpriteTest() override { SpriteLibrary::Instance().SetFolder(""); }
    // A folder of each test's own: the cases run side by side under ctest.
    test::TempFolder temp;
    std::filesystem::path folder = temp.Path();
};

TEST_F(SpriteTest, PixelsLetGoAfterAnUploadAreReadAgainWhenAskedFor) {
    const uint8_t pixels[2 * 1 * 4] = {10, 20, 30, 255, 40, 50, 60, 70};
    // Two pixels of four bytes each make a row of 8 bytes, the last argument. A result of 0 means
    // the write failed.
    ASSERT_NE(stbi_write_png((folder / "dot.png").c_str(), 2, 1, 4, pixels, 8), 0);
    SpriteLibrary& library = SpriteLibrary::Instance();
    const std::vector<uint8_t> expected(pixels, pixels + 8);

    std::shared_ptr<const Sprite> dot = library.Get("dot");
    // Releasing empties the pixels but keeps the size. Pixels() then reads the file again, and Get
    // still hands out the same sprite object.
    library.ReleasePixels(*dot);
    EXPECT_TRUE(dot->pixels.empty());
    EXPECT_EQ(dot->width, 2);
    EXPECT_EQ(library.Pixels(*dot), expected);
    EXPECT_EQ(library.Get("dot"), dot);

    // Gone from disk by the time they are asked for again: a blank picture of the same size.
    library.ReleasePixels(*dot);
    std::filesystem::remove(folder / "dot.png");
    // The size kept in the sprite gives the length: 2 x 1 x 4 = 8 zero bytes.
    EXPECT_EQ(library.Pixels(*dot), std::vector<uint8_t>(8, 0));

    // The placeholder is drawn in code and a sprite made elsewhere is not the library's.
    std::shared_ptr<const Sprite> missing = library.Get("stars_missing");
    library.ReleasePixels(*missing);
    EXPECT_EQ(missing->pixels.size(), 32u * 32u * 4u);
    // This has the name and size of the library's sprite but is another object. Were it matched by
    // name, its pixels would be dropped and, with the file gone, come back as zeros.
    Sprite own;
    own.name = "dot";
    own.width = 2;
    own.height = 1;
    own.pixels = expected;
    library.ReleasePixels(own);
    EXPECT_EQ(library.Pixels(own), expected);
}

TEST_F(SpriteTest, SpritesLoadByNameAndAMissingOneShowsAPlaceholderLoggedOnce) {
    const uint8_t pixels[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_NE(stbi_write_png((folder / "dot.png").c_str(), 2, 1, 4, pixels, 8), 0);

    GameObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeRect("Icon", canvas, {0, 0}, {50, 50})->AddComponent<Image>();
    image->SetSprite("dot");
    const Sprite* dot = image->spriteData();
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->placeholder);
    EXPECT_EQ(dot->width, 2);
    EXPECT_EQ(dot->height, 1);
    EXPECT_EQ(dot->pixels, std::vector<uint8_t>(pixels, pixels + 8));

    image->SetSprite("stars_missing");
    Image* again = MakeRect("Icon2", canvas, {0, 0}, {50, 50})->AddComponent<Image>();
    // Here the name is written straight to the field instead of through SetSprite, and
    // spriteData() must resolve it all the same.
    again->sprite = "stars_missing";
    const Sprite* placeholder = again->spriteData();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->placeholder);
    // Magenta and black cells.
    const auto& p = placeholder->pixels;
    EXPECT_EQ((std::vector<uint8_t>{p[0], p[1], p[2], p[3]}),
              (std::vector<uint8_t>{255, 0, 255, 255}));
    // The byte offset of the first pixel in the second cell of the top row, at four bytes a pixel.
    size_t nextCell = SpriteLibrary::kPlaceholderCell * 4;
    EXPECT_EQ((std::vector<uint8_t>{p[nextCell], p[nextCell + 1], p[nextCell + 2]}),
              (std::vector<uint8_t>{0, 0, 0}));
    // Two images name the missing sprite, but the log captured by the fixture may mention it just
    // once.
    int lines = 0;
    for (const std::string& line : logs) {
        lines += line.find("stars_missing") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace engine::uitest
