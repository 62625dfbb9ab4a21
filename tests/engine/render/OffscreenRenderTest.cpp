#include "engine/anim/GreyScreenEffect.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screenshot.h"
#include "engine/view/BlobShadow.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/Fog.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Sky.h"
#include "engine/view/TrailRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(kWidth, kHeight, 96.0f);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {0.2f, 0.4f, 0.8f, 1.0f};
        camera->transform().SetPosition({0, 3, -8});
        camera->transform().LookAt({0, 0, 0});
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<DirectionalLight>();
        sun->transform().SetRotation(MathUtil::Euler(50, 30, 0));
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

    bool Render(Picture& image) {
        std::string error;
        if (!Screenshot::Capture(runtime, kWidth, kHeight, image, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        return true;
    }

    // The pixel under a world point, by the camera's own projection.
    const uint8_t* PixelAt(const Picture& image, glm::vec3 world) {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(screen.x);
        int y = kHeight - 1 - static_cast<int>(screen.y);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, kWidth);
        EXPECT_GE(y, 0);
        EXPECT_LT(y, kHeight);
        return image.At(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
    }

    Runtime runtime;
    Camera* camera = nullptr;
};

bool IsRed(const uint8_t* p) {
    return p[0] > 120 && p[1] < 60 && p[2] < 60;
}

TEST_F(OffscreenRenderTest, ARedCubeLandsWhereTheCameraProjectsIt) {
    // Off centre, so a mirrored or flipped picture would miss it.
    glm::vec3 cube(2.5f, 0.5f, 1.0f);
    Add("Ground", "plane", {0, 0, 0}, {0.3f, 0.7f, 0.3f, 1});
    Add("Cube", "box", cube, {1, 0, 0, 1});
    runtime.Step(0.02);
    Picture image;
    ASSERT_TRUE(Render(image));
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(kWidth * kHeight * 4));

    const uint8_t* centre = PixelAt(image, cube);
    EXPECT_TRUE(IsRed(centre)) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
    // The mirror image of the cube's place shows ground, not cube.
    const uint8_t* mirrored = PixelAt(image, {-cube.x, cube.y, cube.z});
    EXPECT_FALSE(IsRed(mirrored));
    // The sky above the horizon is the camera's background colour.
    const uint8_t* sky = image.At(kWidth / 2, 2);
    EXPECT_NEAR(sky[0], 51, 2);
    EXPECT_NEAR(sky[1], 102, 2);
    EXPECT_NEAR(sky[2], 204, 2);

    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        colours.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    }
    // Sky, ground and at least two faces of the cube lit differently.
    EXPECT_GE(colours.size(), 4u) << "a blank or unlit picture";
}

TEST_F(OffscreenRenderTest, ShadingKindsLookDifferent) {
    const ShadingKind kinds[] = {ShadingKind::Normal, ShadingKind::Outline,
                                 ShadingKind::RimSpecular, ShadingKind::Grey};
    std::set<std::string> looks;
    glm::vec3 centre(0, 0.5f, 0);
    for (ShadingKind kind : kinds) {
        MeshRenderer* ball = Add("Ball", "sphere", centre, {1, 0.4f, 0.1f, 1});
        ball->material.shading = kind;
        ball->material.outlineWidth = 0.1f;
        runtime.Step(0.02);
        Picture image;
        ASSERT_TRUE(Render(image));
        looks.insert(std::string(image.rgba.begin(), image.rgba.end()));
        const uint8_t* p = PixelAt(image, centre);
        if (kind == ShadingKind::Grey) {
            EXPECT_NEAR(p[0], p[1], 2);
            EXPECT_NEAR(p[1], p[2], 2);
        } else {
            EXPECT_GT(p[0], p[2] + 60);
        }
        Destroy(&ball->gameObject());
        runtime.Step(0.02);
    }
    EXPECT_EQ(looks.size(), 4u);
}

TEST_F(OffscreenRenderTest, ABlobShadowDarkensTheGroundBelow) {
    Add("Ground", "plane", {0, 0, 0}, {0.9f, 0.9f, 0.9f, 1});
    MeshRenderer* ball = Add("Ball", "sphere", {0, 2.0f, 0}, {1, 1, 0, 1});
    Picture before;
    runtime.Step(0.02);
    ASSERT_TRUE(Render(before));
    ball->gameObject().AddComponent<BlobShadow>();
    Picture after;
    ASSERT_TRUE(Render(after));
    // Ground right under the ball, seen past it from the camera (slightly in front).
    glm::vec3 ground(0, 0, -0.1f);
    const uint8_t* lit = PixelAt(before, ground);
    const uint8_t* shaded = PixelAt(after, ground);
    EXPECT_LT(shaded[0] + 30, lit[0]);
}

// A character as the game builds one: the shadow on the body object, the mesh on a child.
// It hovers half a unit over the surface it is above, as in a jump.
struct ShadowCase {
    const char* what;
    float x;
    bool ridesPlatform;
    float surfaceY;
    // A second, lower part of the character (a foot).
    bool lowPart = false;
};

class CharacterShadow : public OffscreenRenderTest,
                        public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(CharacterShadow, FallsOnTheSurfaceUnderTheCharacter) {
    const ShadowCase& c = GetParam();
    MeshRenderer* floor = Add("Floor", "box", {0, -0.5f, 0}, {0.9f, 0.9f, 0.9f, 1});
    floor->transform().SetLocalScale({20, 1, 20});
    // A platform with its mesh on its own object, one unit above the floor.
    MeshRenderer* platform = Add("Platform", "box", {2, 0.75f, 0}, {0.9f, 0.9f, 0.9f, 1});
    platform->transform().SetLocalScale({2, 0.5f, 2});
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({c.x, c.surfaceY + 1.0f, 0});
    if (c.ridesPlatform) {
        body->transform().SetParent(&platform->transform(), true);
    }
    MeshRenderer* mesh = Add("mesh", "sphere", {c.x, c.surfaceY + 1.0f, 0}, {1, 1, 0, 1});
    mesh->transform().SetParent(&body->transform(), true);
    if (c.lowPart) {
        // Right under the middle of the body, below the mesh that casts.
        MeshRenderer* foot = Add("foot", "box", {c.x, c.surfaceY + 0.3f, 0}, {1, 1, 0, 1});
        foot->transform().SetLocalScale(glm::vec3(0.2f));
        foot->transform().SetParent(&body->transform(), true);
    }
    BlobShadow* shadow = body->AddComponent<BlobShadow>();
    shadow->SetEnabled(false);
    runtime.Step(0.02);
    Picture before;
    ASSERT_TRUE(Render(before));
    shadow->SetEnabled(true);
    runtime.Step(0.02);
    Picture after;
    ASSERT_TRUE(Render(after));
    // Seen past the body from the camera, just in front of the point under it.
    glm::vec3 under(c.x, c.surfaceY, -0.1f);
    const uint8_t* lit = PixelAt(before, under);
    const uint8_t* shaded = PixelAt(after, under);
    EXPECT_LT(shaded[0] + 30, lit[0])
        << "lit " << int(lit[0]) << ", with shadow " << int(shaded[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, CharacterShadow,
    ::testing::Values(ShadowCase{"floor", -2.0f, false, 0.0f},
                      ShadowCase{"platform", 2.0f, false, 1.0f},
                      // Carried by the platform, the body is its child: the platform is still
                      // the ground, not part of the character.
                      ShadowCase{"ridden platform", 2.0f, true, 1.0f},
                      // The character's own parts never take its shadow.
                      ShadowCase{"floor past the characters foot", -2.0f, false, 0.0f, true}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(OffscreenRenderTest, TheGreyScreenEffectDesaturatesTheCamerasPicture) {
    glm::vec3 cube(0, 0.5f, 0);
    Add("Cube", "box", cube, {1, 0, 0, 1});
    GreyScreenEffect* grey = camera->gameObject().AddComponent<GreyScreenEffect>();
    runtime.Step(0.02);
    Picture image;
    ASSERT_TRUE(Render(image));
    const uint8_t* p = PixelAt(image, cube);
    EXPECT_NEAR(p[0], p[1], 2);
    EXPECT_NEAR(p[1], p[2], 2);
    grey->SetEnabled(false);
    ASSERT_TRUE(Render(image));
    EXPECT_TRUE(IsRed(PixelAt(image, cube)));
}

// The fog grows with the view depth from its start to its end. A small part gets it per
// vertex, a part that crosses the fog's start per pixel; both must match the depth exactly.
TEST_F(OffscreenRenderTest, FogFollowsTheViewDepthOnSmallAndLongParts) {
    camera->transform().SetPosition({0, 6, -10});
    camera->transform().LookAt({0, 0, 5});
    Fog* fog = GameObject::Find("Sun")->AddComponent<Fog>();
    fog->startDistance = 10.0f;
    fog->endDistance = 20.0f;
    fog->color = {0, 1, 0};
    glm::vec3 eye = camera->transform().position();
    glm::vec3 forward = camera->transform().forward();
    auto fogAt = [&](glm::vec3 p) {
        return std::clamp((glm::dot(p - eye, forward) - 10.0f) / 10.0f, 0.0f, 1.0f);
    };
    // Red bodies: their green is all fog.
    Add("Near", "box", {-2.5f, 0.5f, -3.0f}, {1, 0, 0, 1});
    Add("Inside", "box", {-2.5f, 0.5f, 8.0f}, {1, 0, 0, 1});
    MeshRenderer* road = Add("Road", "box", {2.5f, 0.5f, 7.0f}, {1, 0, 0, 1});
    road->transform().SetLocalScale({1, 1, 26});
    runtime.Step(0.02);
    Picture image;
    ASSERT_TRUE(Render(image));

    struct Probe {
        const char* what;
        glm::vec3 point;  // on a top face
    };
    const Probe probes[] = {
        {"small part before the fog", {-2.5f, 1.0f, -3.0f}},
        {"small part inside the fog", {-2.5f, 1.0f, 8.0f}},
        {"long part, where the fog has not started", {2.5f, 1.0f, -2.0f}},
        {"long part, inside the fog", {2.5f, 1.0f, 10.0f}},
    };
    ASSERT_EQ(fogAt(probes[2].point), 0.0f) << "the long part must cross the fog's start";
    ASSERT_GT(fogAt(probes[3].point), 0.3f);
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        const uint8_t* p = PixelAt(image, probe.point);
        EXPECT_NEAR(p[1], 255.0f * fogAt(probe.point), 8.0f);
        EXPECT_LT(p[2], 10);
    }
}

TEST_F(OffscreenRenderTest, ParticlesDrawAsBillboardsWhereTheyAre) {
    GameObject* emitter = GameObject::Create("Sparkles");
    glm::vec3 at(-2.0f, 1.0f, 0.0f);
    emitter->transform().SetPosition(at);
    ParticleSystem* particles = emitter->AddComponent<ParticleSystem>();
    particles->startSpeed = 0.0f;
    particles->startSize = 1.5f;
    particles->startColor = {0, 1, 0, 1};
    particles->burstCount = 5;
    particles->rateOverTime = 0.0f;
    particles->Play();
    runtime.Step(0.02);
    ASSERT_GT(particles->particleCount(), 0);
    Picture image;
    ASSERT_TRUE(Render(image));
    const uint8_t* p = PixelAt(image, at);
    EXPECT_GT(p[1], 180);
    EXPECT_LT(p[0], 80);
}

// Places half a metre apart on a ribbon a fifth as wide: only a strip joins them up.
TEST_F(OffscreenRenderTest, ATrailDrawsAsAnUnbrokenRibbonBetweenItsPlaces) {
    GameObject* head = GameObject::Create("Head");
    auto* trail = head->AddComponent<TrailRenderer>();
    trail->time = 5.0f;
    trail->width = 0.4f;
    trail->color = {1, 0, 0, 1};
    for (int i = 0; i <= 12; ++i) {
        head->transform().SetPosition({-3.0f + 0.5f * i, 1, 0});
        runtime.Step(0.02);
    }
    ASSERT_EQ(trail->points().size(), 13u);
    Picture image;
    ASSERT_TRUE(Render(image));
    for (float x : {-1.75f, -0.25f, 0.75f, 2.25f}) {
        const uint8_t* between = PixelAt(image, {x, 1, 0});
        EXPECT_TRUE(IsRed(between)) << "at " << x << ": " << int(between[0]) << ","
                                    << int(between[1]) << "," << int(between[2]);
    }
    EXPECT_FALSE(IsRed(PixelAt(image, {0.25f, 1.6f, 0}))) << "beyond its width";
    // Switched off, it fades away and draws nothing.
    trail->SetEnabled(false);
    ASSERT_TRUE(Render(image));
    EXPECT_FALSE(IsRed(PixelAt(image, {0.25f, 1, 0})));
}

TEST_F(OffscreenRenderTest, AnEnabledSkyIsThePicturesBackground) {
    GameObject* rig = GameObject::Create("DarkLights");
    rig->AddComponent<Sky>()->color = {0.1f, 0.05f, 0.2f, 1.0f};
    Picture image;
    ASSERT_TRUE(Render(image));
    const uint8_t* sky = image.At(kWidth / 2, 2);
    EXPECT_NEAR(sky[0], 26, 2);
    EXPECT_NEAR(sky[1], 13, 2);
    EXPECT_NEAR(sky[2], 51, 2);
    rig->SetActive(false);
    ASSERT_TRUE(Render(image));
    sky = image.At(kWidth / 2, 2);
    EXPECT_NEAR(sky[2], 204, 2) << "the camera's own background again";
}

TEST_F(OffscreenRenderTest, NoCameraClearsToAPlainColour) {
    camera->SetEnabled(false);
    Add("Cube", "box", {0, 0, 0}, {1, 0, 0, 1});
    Picture image;
    ASSERT_TRUE(Render(image));
    const uint8_t* first = image.At(0, 0);
    for (int y = 0; y < kHeight; y += 17) {
        for (int x = 0; x < kWidth; x += 13) {
            ASSERT_EQ(std::memcmp(image.At(x, y), first, 4), 0);
        }
    }
}

}  // namespace
}  // namespace engine
