/*
 * Renders the window to pictures and reads their pixels to follow an interstitial from covering
 * the screen, through its countdown, to being closed. The window is filled with red, so a red
 * pixel means it shows through. The fixture brings the ad to the ready state, and the test then
 * shows it and closes it. The network is moved on by explicit Update calls with rising times, so
 * nothing waits on a real clock.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AdConfig.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// The same size goes to the screen, the capture and CloseBox, so their pixel coordinates agree.
constexpr int kWidth = 384;
constexpr int kHeight = 216;

// A window all red with its UI, and the local network's house ad over it.
class AdOverlayRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(kWidth, kHeight, 96.0f);
        SpriteLibrary::Instance().SetFolder(std::string(GLUBBARA_CONTENT_DIR) + "/sprites");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* cover = GameObject::Create("Cover", canvas);
        RectTransform* rect = cover->AddComponent<RectTransform>();
        // Anchors in opposite corners with no extra size stretch the cover over its whole parent.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        cover->AddComponent<Image>()->color = {1, 0, 0, 1};
        LocalNetworkConfig config;
        config.creatives = {{"ad_levels", "Title", "Line"}};
        network.emplace(config);
        // The service is a plain pointer into this fixture, so TearDown has to clear it before the
        // network is destroyed.
        Ads::SetService(&*network);
        network->Initialize();
        network->Update(1.0);
        network->LoadInterstitial("i");
        network->Update(3.0);
        ASSERT_TRUE(network->IsInterstitialReady("i"));
        runtime.Step(0.02);
    }
    // Runs even when an assertion in SetUp fails, so the shared service and screen size do not
    // leak into later tests.
    void TearDown() override {
        Ads::SetService(nullptr);
        Application::SetScreen(1920, 1080, 400.0f);
    }

    // Uses EXPECT because ASSERT returns without a value and will not compile in a function that
    // returns a Picture.
    Picture Render() {
        Picture picture;
        std::string error;
        EXPECT_TRUE(Screenshot::Capture(runtime, kWidth, kHeight, picture, &error)) << error;
        return picture;
    }
    static bool Red(const uint8_t* pixel) {
        return pixel[0] > 200 && pixel[1] < 50 && pixel[2] < 50;
    }

    Runtime runtime;
    std::optional<LocalAdNetwork> network;
};

TEST_F(AdOverlayRenderTest, TheAdCoversEverythingWithItsCountdownThenItsCloseButton) {
    // Proves the window is red beforehand, or finding no red later would mean nothing. The
    // temporary picture lasts until the end of this statement, so the pixel pointer must not be
    // kept.
    EXPECT_TRUE(Red(Render().At(kWidth / 2, kHeight / 2)));
    network->ShowInterstitial("i");
    network->Update(3.1);
    const AdBox close = AdOverlaySource::CloseBox(kWidth, kHeight);
    Picture counting = Render();
    // Nothing of the red window shows through, anywhere.
    for (int y = 0; y < kHeight; y += 12) {
        // Steps of 12 sample 32 columns by 18 rows, 576 points in all.
        for (int x = 0; x < kWidth; x += 12) {
            ASSERT_FALSE(Red(counting.At(x, y))) << x << "," << y;
        }
    }
    // The countdown's dark square sits where the close button will be.
    const uint8_t* corner = counting.At(close.x0 + 1, close.y0 + 1);
    // The limit is an average of 110 per channel, taken one pixel inside the box.
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 110);

    network->Update(8.2);
    ASSERT_TRUE(network->overlayState().closable);
    Picture closable = Render();
    int changed = 0;
    for (int y = close.y0; y < close.y1; ++y) {
        for (int x = close.x0; x < close.x1; ++x) {
            const uint8_t* a = counting.At(x, y);
            const uint8_t* b = closable.At(x, y);
            // A pixel counts once however many of its channels differ.
            changed += (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ? 1 : 0;
        }
    }
    // More than a quarter of the box must change; for a box of 20 by 20 that means at least 101
    // pixels.
    EXPECT_GT(changed, (close.x1 - close.x0) * (close.y1 - close.y0) / 4) << "the button is drawn";

    network->RequestClose();
    network->Update(8.3);
    EXPECT_TRUE(Red(Render().At(kWidth / 2, kHeight / 2)));
}

}  // namespace
}  // namespace engine
