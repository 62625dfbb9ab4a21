#include "engine/anim/GreyScreenEffect.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/MeshRenderer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A plane seen from above carrying an 8x8 picture whose left half is red and right half blue,
// so where the picture starts and how often it repeats read off the colour at a few points.
class TexturedRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(kWidth, kHeight, 96.0f);
        Picture stripes;
        stripes.width = 8;
        stripes.height = 8;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool left = x < 4;
                stripes.rgba.insert(stripes.rgba.end(),
                                    {static_cast<uint8_t>(left ? 230 : 20), 20,
                                     static_cast<uint8_t>(left ? 20 : 230), 255});
            }
        }
        ASSERT_TRUE(Screenshot::WritePng(stripes, (folder / "stripes.png").string()));
        SpriteLibrary::Instance().SetFolder(folder.Path().string());
        SpriteLibrary::Instance().Clear();

        GameObject* cameraObject = GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        camera->transform().SetPosition({0, 9, -4});
        camera->transform().LookAt({0, 0, 0});
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<DirectionalLight>();
        sun->transform().SetRotation(MathUtil::Euler(90, 0, 0));

        GameObject* object = GameObject::Create("Water");
        plane = object->AddComponent<MeshRenderer>();
        plane->mesh = "plane";
        plane->material.texture = "stripes";
    }
    void TearDown() override {
        SpriteLibrary::Instance().SetFolder("");
        SpriteLibrary::Instance().Clear();
        Application::SetScreen(1920, 1080, 400.0f);
    }

    // 'R' or 'B' for the dominant colour under a world point, '?' for neither.
    std::string ColoursAt(const std::vector<glm::vec3>& points) {
        runtime.Step(0.02);
        Picture image;
        std::string error;
        if (!Screenshot::Capture(runtime, kWidth, kHeight, image, &error)) {
            ADD_FAILURE() << error;
            return "";
        }
        std::string seen;
        for (glm::vec3 point : points) {
            glm::vec3 screen = camera->WorldToScreenPoint(point);
            int x = std::clamp(static_cast<int>(screen.x), 0, kWidth - 1);
            int y = std::clamp(kHeight - 1 - static_cast<int>(screen.y), 0, kHeight - 1);
            const uint8_t* p = image.At(x, y);
            seen += p[0] > p[2] + 80 ? 'R' : p[2] > p[0] + 80 ? 'B' : '?';
        }
        return seen;
    }

    test::TempFolder folder;
    Runtime runtime;
    Camera* camera = nullptr;
    MeshRenderer* plane = nullptr;
};

// The middles of the four quarters of the plane's 10 units of width.
const std::vector<glm::vec3> kAcross{{-3.75f, 0, 0}, {-1.25f, 0, 0}, {1.25f, 0, 0}, {3.75f, 0, 0}};

TEST_F(TexturedRenderTest, TheOffsetAndScalePlaceTheRepeatingPicture) {
    struct Case {
        glm::vec2 scale;
        glm::vec2 offset;
        const char* expected;
    };
    // The picture's left half covers the first half of each repeat; past its edge it wraps
    // around rather than stretching its last column.
    const Case cases[] = {
        {{1, 1}, {0, 0}, "RRBB"},
        {{1, 1}, {0.25f, 0}, "RBBR"},
        {{1, 1}, {0.5f, 0}, "BBRR"},
        {{2, 1}, {0, 0}, "RBRB"},
        // Along the other axis the picture is one colour, so moving it there changes nothing.
        {{1, 1}, {0, 0.5f}, "RRBB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale.x << " offset " << c.offset.x << "," << c.offset.y);
        plane->material.textureScale = c.scale;
        plane->material.textureOffset = c.offset;
        EXPECT_EQ(ColoursAt(kAcross), c.expected);
    }
}

TEST_F(TexturedRenderTest, TheColourTintsTheTextureAndUntexturedPartsStayPlain) {
    // A green tint leaves neither red nor blue: the texture is multiplied, not pasted over.
    plane->material.color = {0, 1, 0, 1};
    EXPECT_EQ(ColoursAt(kAcross), "????");

    plane->material.color = {1, 1, 1, 1};
    plane->material.texture.clear();
    // White and untextured: every point the same grey-white.
    runtime.Step(0.02);
    Picture image;
    ASSERT_TRUE(Screenshot::Capture(runtime, kWidth, kHeight, image));
    glm::vec3 a = camera->WorldToScreenPoint(kAcross.front());
    glm::vec3 b = camera->WorldToScreenPoint(kAcross.back());
    const uint8_t* left = image.At(static_cast<int>(a.x), kHeight - 1 - static_cast<int>(a.y));
    const uint8_t* right = image.At(static_cast<int>(b.x), kHeight - 1 - static_cast<int>(b.y));
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(left[channel], right[channel]);
        EXPECT_GT(left[channel], 150);
    }
}

// Greying comes after the texture, or the picture's colours would show through it.
TEST_F(TexturedRenderTest, GreyShadingAndTheGreyScreenGreyTheTextureToo) {
    for (bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "grey screen effect" : "grey shading");
        GreyScreenEffect* effect = nullptr;
        if (screen) {
            effect = camera->gameObject().AddComponent<GreyScreenEffect>();
        } else {
            plane->material.shading = ShadingKind::Grey;
        }
        runtime.Step(0.02);
        Picture image;
        ASSERT_TRUE(Screenshot::Capture(runtime, kWidth, kHeight, image));
        for (glm::vec3 point : kAcross) {
            glm::vec3 at = camera->WorldToScreenPoint(point);
            const uint8_t* p =
                image.At(static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
            EXPECT_NEAR(p[0], p[1], 2);
            EXPECT_NEAR(p[1], p[2], 2);
            EXPECT_GT(p[0], 20) << "greyed, not blacked out";
        }
        plane->material.shading = ShadingKind::Normal;
        if (effect) {
            effect->SetEnabled(false);
        }
        EXPECT_EQ(ColoursAt(kAcross), "RRBB");
    }
}

TEST_F(TexturedRenderTest, ATranslucentTexturedPartBlendsOverWhatIsBehind) {
    plane->material.color = {1, 1, 1, 0.5f};
    plane->material.textureOffset = {0.5f, 0};
    // Over the black background the colours still show, only darker.
    EXPECT_EQ(ColoursAt(kAcross), "BBRR");
}

TEST_F(TexturedRenderTest, AMissingTextureShowsThePlaceholderNotThePlainColour) {
    test::LogCapture log;
    plane->material.texture = "no_such_picture";
    runtime.Step(0.02);
    Picture image;
    ASSERT_TRUE(Screenshot::Capture(runtime, kWidth, kHeight, image));
    // The placeholder checker is magenta and black: some pixels of the plane are each.
    int magenta = 0;
    int dark = 0;
    for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
        const uint8_t* p = image.At(x, kHeight / 2);
        magenta += p[0] > 120 && p[2] > 120 && p[1] < 60;
        dark += p[0] < 40 && p[1] < 40 && p[2] < 40;
    }
    EXPECT_GT(magenta, 4);
    EXPECT_GT(dark, 4);
}

}  // namespace
}  // namespace engine
