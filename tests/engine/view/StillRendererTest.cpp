// Renderers that have stood still long enough to sit in the view's grid: they must still
// report entering and leaving the view when they move, when the camera turns, and when they
// are switched off and on again.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/view/Camera.h"
#include "engine/view/Frustum.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/VisibilitySystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Probes of several objects write into one log, so it records the order across objects as well as
// the events. The log pointer must be set before the first callback, since it is used without a
// null check.
class StillProbe : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back(gameObject().name() + " visible"); }
    void OnBecameInvisible() override { log->push_back(gameObject().name() + " invisible"); }
};

using Log = std::vector<std::string>;

class StillRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(1000, 1000, 160.0f);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        // With a square screen and 90 degrees, the half width of the view equals the depth. From z
        // = -10 the view spans -10 to 10 in x and y at z = 0.
        camera->fieldOfView = 90.0f;
        camera->farClipPlane = 200.0f;
        camera->transform().SetPosition({0, 0, -10});
    }
    void TearDown() override { Application::SetScreen(1920, 1080, 400.0f); }

    GameObject* Cube(const std::string& name, glm::vec3 position, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        // Sets the world position after parenting, so a child's place is given in world space
        // whatever its parent's position.
        object->transform().SetPosition(position);
        object->AddComponent<MeshRenderer>()->mesh = "box";
        object->AddComponent<StillProbe>()->log = &log;
        return object;
    }

    // Long enough for everything unmoved to settle into the grid.
    void Settle() {
        // Tied to the system's own threshold, with two frames to spare, so the tests keep working
        // if that constant changes.
        for (int i = 0; i < VisibilitySystem::kQuietFrames + 2; ++i) {
            runtime.Step(0.02);
        }
    }

    VisibilitySystem& view() { return *runtime.FindSystem<VisibilitySystem>(); }

    Runtime runtime;
    Camera* camera = nullptr;
    Log log;
};

TEST_F(StillRendererTest, ASettledRendererMovedIntoOrOutOfViewReportsIt) {
    GameObject* near = Cube("Near", {0, 0, 0});
    GameObject* far = Cube("Far", {500, 0, 0});
    Settle();
    // Both count as still, though only one is in view: settling depends on not moving, not on
    // being seen.
    ASSERT_EQ(view().stillCount(), 2u);
    EXPECT_EQ(log, (Log{"Near visible"}));
    log.clear();

    // Far is moved first but Near was enabled first, so the expected log tells the two orders
    // apart.
    far->transform().SetPosition({2, 0, 0});
    near->transform().SetPosition({-500, 0, 0});
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"Near invisible", "Far visible"})) << "in the order they were enabled";
    log.clear();
    // Both settle again where they are now, and stay as they are.
    Settle();
    EXPECT_EQ(view().stillCount(), 2u);
    EXPECT_TRUE(log.empty());
}

TEST_F(StillRendererTest, AMovedParentCarriesItsSettledChildrenAlong) {
    GameObject* group = GameObject::Create("Group");
    group->transform().SetPosition({500, 0, 0});
    Cube("Child", {500, 0, 5}, group);
    Settle();
    EXPECT_TRUE(log.empty());
    // The child's own transform is not touched. It keeps its offset of 5 along z and lands at (0,
    // 0, 5), 15 in front of the camera.
    group->transform().SetPosition({0, 0, 0});
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"Child visible"}));
}

TEST_F(StillRendererTest, TheCameraTurningAwayLeavesSettledRenderersUnseen) {
    Cube("A", {0, 0, 0});
    Cube("B", {3, 0, 20});
    Cube("Behind", {0, 0, -40});
    Settle();
    EXPECT_EQ(log, (Log{"A visible", "B visible"}));
    log.clear();
    // Only the camera changes, so settled renderers have to be tested against the new view too.
    // Behind is 30 units back along -z, well within the far distance of 200 once the camera faces
    // it.
    camera->transform().SetEulerAngles({0, 180, 0});
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"A invisible", "B invisible", "Behind visible"}));
}

TEST_F(StillRendererTest, SwitchedOffAndOnASettledRendererIsSeenAgain) {
    GameObject* cube = Cube("Cube", {0, 0, 0});
    Settle();
    log.clear();
    cube->SetActive(false);
    runtime.Step(0.02);
    // A switched-off renderer leaves the still count at once instead of lingering in the grid.
    EXPECT_EQ(view().stillCount(), 0u);
    cube->SetActive(true);
    runtime.Step(0.02);
    // The log was cleared before switching off, so this also shows that switching off reported no
    // "invisible".
    EXPECT_EQ(log, (Log{"Cube visible"}));
    Settle();
    EXPECT_EQ(view().stillCount(), 1u);
}

TEST_F(StillRendererTest, CullingListsWhatMayBeInViewInTheOrderOfEnabling) {
    Cube("Far", {900, 0, 0});
    Cube("Second", {1, 0, 0});
    Cube("First", {-1, 0, 0});
    GameObject* moving = Cube("Moving", {0, 1, 0});
    Settle();
    // Moving it after settling makes the result a mix of still and recently moved renderers, which
    // must come out as one list in enabling order. Far, at x = 900, is left out.
    moving->transform().SetPosition({0, 2, 0});
    runtime.Step(0.02);
    std::vector<MeshRenderer*> seen;
    view().Cull(camera->frustum(), seen);
    std::vector<std::string> names;
    for (MeshRenderer* r : seen) {
        names.push_back(r->gameObject().name());
    }
    EXPECT_EQ(names, (Log{"Second", "First", "Moving"}));
}

// No frame is stepped between the changes, so bounds must be current whenever they are asked for,
// not just after an update.
TEST_F(StillRendererTest, BoundsFollowTheTransformChainAndTheMesh) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* cube = Cube("Cube", {0, 0, 0}, parent);
    auto* renderer = cube->GetComponent<MeshRenderer>();
    EXPECT_NEAR(renderer->bounds().max.x, 0.5f, 1e-5f);
    // The parent's scale of 4 stretches the cube's half width from 0.5 to 2.
    parent->transform().SetLocalScale({4, 1, 1});
    EXPECT_NEAR(renderer->bounds().max.x, 2.0f, 1e-5f);
    parent->transform().SetPosition({10, 0, 0});
    EXPECT_NEAR(renderer->bounds().center().x, 10.0f, 1e-5f);
    // The field is assigned directly, without SetMesh, and the bounds must still notice. The plane
    // is flat in y, hence the zero height.
    renderer->mesh = "plane";
    EXPECT_NEAR(renderer->bounds().size().y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
