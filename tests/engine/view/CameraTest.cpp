/*
 * These tests pin down the camera's geometry and its static lookups. The fixture sets up a 16:9
 * screen and one tagged camera with a 60 degree vertical field of view, so expected edges follow
 * from tan(30°) times the depth. The projection tests convert world points to viewport or screen
 * space and back, the box tests ask the same camera what it can see, and the last ones switch
 * objects on and off to see which camera or sky is chosen. Screen size is set through static
 * calls, so the fixture puts it back after each test.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/view/BoundsMath.h"
#include "engine/view/Camera.h"
#include "engine/view/Sky.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

Bounds Box(const glm::vec3& center, const glm::vec3& extents) {
    return BoundsMath::FromCenterExtents(center, extents);
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1600 by 900 gives the 16:9 aspect that the hand-computed half widths below rely on;
        // changing it breaks their expected values.
        Application::SetScreen(1600, 900, 160.0f);
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
    }
    void TearDown() override { Application::SetScreen(1920, 1080, 400.0f); }

    // Being a member, the runtime is constructed before SetUp runs, so it already exists when the
    // camera object is created.
    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ViewportPointsOfPointsAroundTheCamera) {
    // Camera at (1, 2, 3) looking along +x (yaw 90): right is -z, up is +y.
    camera->transform().SetPosition({1, 2, 3});
    camera->transform().SetRotation(MathUtil::Euler(0, 90, 0));
    // Half the vertical field of view gives the half height of the view at depth 1, about 0.577;
    // the half width is then about 1.026. Both grow linearly with depth.
    float halfHeight = std::tan(30.0f * MathUtil::Deg2Rad);
    float halfWidth = halfHeight * 16.0f / 9.0f;
    struct Case {
        const char* what;
        glm::vec3 world;
        glm::vec3 viewport;
    };
    // The third viewport component is distance along the view direction, not a 0 to 1 depth: x = 5
    // seen from x = 1 gives 4. For the bottom quarter, the point lies 2 half heights down where
    // the view reaches 4, so it sits halfway from centre to bottom, at 0.25.
    const Case cases[] = {
        {"straight ahead", {11, 2, 3}, {0.5f, 0.5f, 10.0f}},
        {"right edge", {5, 2, 3 - 4 * halfWidth}, {1.0f, 0.5f, 4.0f}},
        {"left edge", {5, 2, 3 + 4 * halfWidth}, {0.0f, 0.5f, 4.0f}},
        {"top edge", {5, 2 + 4 * halfHeight, 3}, {0.5f, 1.0f, 4.0f}},
        {"bottom quarter", {5, 2 - 2 * halfHeight, 3}, {0.5f, 0.25f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        // And back again.
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, 1e-3f);
    }
}

// An unrotated camera looks along +z, so z = -5 lies behind it. The sign of the depth is what
// tells such a point from one in front.
TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    camera->transform().SetPosition({0, 0, 0});
    glm::vec3 v = camera->WorldToViewportPoint({0.3f, 0.2f, -5.0f});
    EXPECT_NEAR(v.z, -5.0f, kEps);
    EXPECT_FALSE(camera->IsVisible(Box({0.3f, 0.2f, -5.0f}, {0.1f, 0.1f, 0.1f})));
}

TEST_F(CameraTest, ScreenPointsAreInPixelsFromTheBottomLeft) {
    camera->transform().SetPosition({0, 0, -10});
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {800.0f, 450.0f, 10.0f}, 1e-2f);
    float halfHeight = std::tan(30.0f * MathUtil::Deg2Rad);
    // At depth 10 the top of the view is 10 * tan(30°) above the axis, which must land on pixel
    // row 900.
    ExpectNear(camera->WorldToScreenPoint({0, 10 * halfHeight, 0}), {800.0f, 900.0f, 10.0f}, 1e-2f);

    Ray ray = camera->ScreenPointToRay({800.0f, 450.0f});
    ExpectNear(ray.direction, {0, 0, 1});
    // The ray starts on the near plane rather than at the camera's position.
    EXPECT_NEAR(ray.origin.z, -10.0f + camera->nearClipPlane, kEps);
    Ray corner = camera->ScreenPointToRay({1600.0f, 900.0f});
    glm::vec3 onCorner = camera->WorldToScreenPoint(corner.GetPoint(7.0f));
    EXPECT_NEAR(onCorner.x, 1600.0f, 0.05f);
    EXPECT_NEAR(onCorner.y, 900.0f, 0.05f);
    // Distance along a corner ray is longer than depth. The direction is proportional to (1.026,
    // 0.577, 1), so 7 units along it add only about 4.5 of depth, still above the 3.5 asked for
    // here.
    EXPECT_GT(onCorner.z, 7.0f * 0.5f);
}

// If the object's scale entered the view transform, the z scale of 2 would turn the depth of 4
// into 2.
TEST_F(CameraTest, ScaleOnTheCameraObjectDoesNotDistortTheView) {
    camera->transform().SetLocalScale({3, 0.5f, 2});
    ExpectNear(camera->WorldToViewportPoint({0, 0, 4}), {0.5f, 0.5f, 4.0f});
}

TEST_F(CameraTest, FrustumTestAgainstBoxes) {
    camera->transform().SetPosition({0, 0, 0});
    camera->farClipPlane = 100.0f;
    // About 10.26. The boxes by the right edge are only 0.01 deep either way because the view
    // widens with depth: a box reaching z = 11 would meet a half width of about 11.3 and overlap.
    // With the centre 1.1 past the edge the near side is 0.1 outside, with 0.9 it is 0.1 inside.
    float halfWidthAt10 = 10 * std::tan(30.0f * MathUtil::Deg2Rad) * 16.0f / 9.0f;
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    const Case cases[] = {
        {"in front", Box({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Box({0, 0, -10}, {1, 1, 1}), false},
        {"beyond the far plane", Box({0, 0, 105}, {1, 1, 1}), false},
        {"straddling the far plane", Box({0, 0, 100.5f}, {1, 1, 1}), true},
        {"between camera and near plane", Box({0, 0, 0.1f}, {0.05f, 0.05f, 0.05f}), false},
        {"just off the right edge", Box({halfWidthAt10 + 1.1f, 0, 10}, {1, 1, 0.01f}), false},
        {"overlapping the right edge", Box({halfWidthAt10 + 0.9f, 0, 10}, {1, 1, 0.01f}), true},
        {"above the top", Box({0, 8, 10}, {1, 1, 1}), false},
        {"huge box around the camera", Box({0, 0, 0}, {500, 500, 500}), true},
    };
    // The huge box has all its corners outside the view, so a test that only looked for corners
    // inside the frustum would wrongly reject it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(camera->IsVisible(c.box), c.visible);
    }
}

TEST_F(CameraTest, MainIsTheOldestActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), camera);

    GameObject* untagged = GameObject::Create("Other");
    untagged->AddComponent<Camera>();
    GameObject* second = GameObject::Create("Second");
    second->SetTag("MainCamera");
    Camera* secondCamera = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);

    // Switching off the whole object and disabling just the component must both take a camera out
    // of the running. The untagged camera stays enabled throughout and is still not picked when no
    // tagged one is left.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), secondCamera);
    secondCamera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), camera);

    Destroy(&camera->gameObject());
    // The step gives the destruction a frame to take effect before the lookup is repeated.
    runtime.Step(0.02);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasAreOrderedByDepth) {
    GameObject* overlay = GameObject::Create("Overlay");
    Camera* overlayCamera = overlay->AddComponent<Camera>();
    overlayCamera->depth = 5.0f;
    camera->depth = 1.0f;
    GameObject* background = GameObject::Create("Background");
    Camera* backgroundCamera = background->AddComponent<Camera>();
    backgroundCamera->depth = -1.0f;
    // Creation order was main, overlay, background; ascending depth (-1, 1, 5) must override it.
    std::vector<Camera*> expected{backgroundCamera, camera, overlayCamera};
    EXPECT_EQ(Camera::allCameras(), expected);
}

TEST_F(CameraTest, ClearsToTheFirstEnabledSkyAndToItsOwnBackgroundWithout) {
    camera->backgroundColor = {0.4f, 0.7f, 0.9f, 1.0f};
    EXPECT_EQ(camera->clearColor(), camera->backgroundColor);

    // A rig switched on as one object, the way a level swaps its lighting.
    GameObject* dark = GameObject::Create("DarkLights");
    dark->AddComponent<Sky>()->color = {0.05f, 0.04f, 0.1f, 1.0f};
    EXPECT_EQ(camera->clearColor(), glm::vec4(0.05f, 0.04f, 0.1f, 1.0f));
    GameObject* later = GameObject::Create("OtherSky");
    later->AddComponent<Sky>()->color = {1, 0, 0, 1};
    EXPECT_EQ(camera->clearColor(), glm::vec4(0.05f, 0.04f, 0.1f, 1.0f)) << "the first one wins";

    // With the first sky's object inactive the next one takes over, and once that component is
    // disabled too the camera falls back to its own background.
    dark->SetActive(false);
    EXPECT_EQ(camera->clearColor(), glm::vec4(1, 0, 0, 1));
    later->GetComponent<Sky>()->SetEnabled(false);
    EXPECT_EQ(camera->clearColor(), camera->backgroundColor);
}

// A plain TEST, since the fixture would already supply a runtime and a camera. The first check
// runs before any Runtime is constructed here.
TEST(CameraWithoutWorld, MainIsNullWithoutARuntimeOrCameras) {
    EXPECT_EQ(Camera::main(), nullptr);
    Runtime runtime;
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
