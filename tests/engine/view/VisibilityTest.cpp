#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/VisibilitySystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Writes every visibility callback of its object into a shared log.
class VisibilityProbe : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    void OnBecameVisible() override { log->push_back(label + " visible"); }
    void OnBecameInvisible() override { log->push_back(label + " invisible"); }
};

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(1000, 1000, 160.0f);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 90.0f;  // at distance 10 the view spans x in [-10, 10]
        camera->transform().SetPosition({0, 0, -10});
    }
    void TearDown() override { Application::SetScreen(1920, 1080, 400.0f); }

    GameObject* MakeCube(const std::string& name, glm::vec3 position) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<MeshRenderer>()->mesh = "box";
        VisibilityProbe* probe = object->AddComponent<VisibilityProbe>();
        probe->log = &log;
        probe->label = name;
        return object;
    }

    Runtime runtime;
    Camera* camera = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(VisibilityTest, CallbacksFireWhenTheBoundsCrossTheEdgeOfTheView) {
    GameObject* cube = MakeCube("Cube", {12, 0, 0});
    runtime.Step(0.02);
    EXPECT_TRUE(log.empty()) << "never seen: no callback";

    // The view's right edge is at x = 10.5 where the cube's far face lies (distance 10.5):
    // its left edge at 10.4 is just inside.
    cube->transform().SetPosition({10.9f, 0, 0});
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"Cube visible"}));
    EXPECT_TRUE(cube->GetComponent<MeshRenderer>()->isVisible());

    cube->transform().SetPosition({0, 0, 0});
    runtime.Step(0.02);
    EXPECT_EQ(log.size(), 1u) << "staying in view calls nothing";

    cube->transform().SetPosition({11.1f, 0, 0});
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"Cube visible", "Cube invisible"}));
    EXPECT_FALSE(cube->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(VisibilityTest, VisibleWhileAnyCameraSeesIt) {
    GameObject* cube = MakeCube("Cube", {0, 0, 0});
    GameObject* sideObject = GameObject::Create("Side Camera");
    Camera* side = sideObject->AddComponent<Camera>();
    side->transform().SetPosition({0, 0, 10});
    side->transform().LookAt({0, 0, 20});  // looking away from the cube
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"Cube visible"}));

    // The side camera turns to the cube; the main one turns away: still seen by one.
    side->transform().LookAt({0, 0, 0});
    camera->transform().LookAt({0, 0, -20});
    runtime.Step(0.02);
    EXPECT_EQ(log.size(), 1u);

    side->SetEnabled(false);
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"Cube visible", "Cube invisible"}));

    // No camera at all: nothing is visible, nothing more is called.
    camera->gameObject().SetActive(false);
    runtime.Step(0.02);
    EXPECT_EQ(log.size(), 2u);
    (void)cube;
}

TEST_F(VisibilityTest, EveryComponentOfTheObjectIsTold) {
    GameObject* cube = MakeCube("Cube", {0, 0, 0});
    VisibilityProbe* second = cube->AddComponent<VisibilityProbe>();
    second->log = &log;
    second->label = "Second";
    GameObject* child = MakeCube("Child", {0, 0, 0});
    child->transform().SetParent(&cube->transform());
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"Cube visible", "Second visible", "Child visible"}));
}

// Destroys another renderer's object while being told it became visible.
class Destroyer : public Component {
public:
    GameObject* victim = nullptr;
    int calls = 0;
    void OnBecameVisible() override {
        ++calls;
        Destroy(victim);
        gameObject().SetActive(false);
    }
};

TEST_F(VisibilityTest, CallbacksThatDestroyOrDeactivateAreSafe) {
    GameObject* first = MakeCube("First", {0, 0, 0});
    Destroyer* destroyer = first->AddComponent<Destroyer>();
    VisibilityProbe* late = first->AddComponent<VisibilityProbe>();
    late->log = &log;
    late->label = "First late";
    GameObject* second = MakeCube("Second", {1, 0, 0});
    destroyer->victim = second;

    // Both enter the view in the same pass; the first callback destroys the second object
    // and switches its own object off, so neither hears more.
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"First visible"}));
    EXPECT_EQ(destroyer->calls, 1);
    EXPECT_TRUE(runtime.FindSystem<VisibilitySystem>()->renderers().empty());
    runtime.Step(0.02);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(VisibilityTest, ARendererSwitchedOffStartsUnseenWhenItReturns) {
    GameObject* cube = MakeCube("Cube", {0, 0, 0});
    runtime.Step(0.02);
    cube->SetActive(false);
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"Cube visible"}));
    cube->SetActive(true);
    runtime.Step(0.02);
    EXPECT_EQ(log, (Log{"Cube visible", "Cube visible"}));
}

}  // namespace
}  // namespace engine
