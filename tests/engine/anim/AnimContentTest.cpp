/*
 * Tests animation content as it comes from files and JSON text: a scene whose animator names its
 * controller, controllers that must be refused, the controllers shipped with the game, and
 * animator fields saved by name. The fixture points the application at the test content before
 * each test and puts the old path back afterwards. Failures are expected as ContentError, and the
 * tests look at what the error says as well as at its being thrown.
 */
#include "AnimTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {
namespace {

using test::Advance;
using test::ControllerFrom;

class AnimContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterOnce(RegisterAnimTypes);
        // The content path is shared by the whole process, so it is read before being replaced;
        // TearDown restores it even when a test stops early.
        savedContent = Application::contentPath();
        Application::SetContentPath(ANIM_FIXTURES);
    }
    void TearDown() override { Application::SetContentPath(savedContent); }

    std::string savedContent;
    Runtime runtime;
};

TEST_F(AnimContentTest, SceneAnimatorPlaysItsControllerWithClipsByName) {
    runtime.Adopt(SceneLoader(ANIM_FIXTURES).LoadScene("door"));
    GameObject* door = GameObject::Find("Door");
    ASSERT_NE(door, nullptr);
    Animator* animator = door->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Closed"));

    animator->SetBool("open", true);
    // This step takes the transition and leaves Opening at its start. The 25 frames of 0.02 s that
    // follow then make exactly 0.5 s.
    runtime.Step(0.02);
    ASSERT_TRUE(animator->IsInState("Opening"));
    Advance(runtime, 0.5);
    // Animator speed 2 times state speed 0.5: the 1 s clip runs in real time.
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(GameObject::Find("Door/Panel")->transform().localPosition().y, 1.5f, 1e-2f);
    EXPECT_NEAR(GameObject::Find("Door/Panel")->transform().position().x, 4.0f, 1e-5f)
        << "clips move local transforms under the animated object";
}

TEST_F(AnimContentTest, SceneNamingABrokenControllerFailsAtItsField) {
    try {
        SceneLoader(ANIM_FIXTURES).LoadScene("broken_door");
        FAIL() << "a broken controller must stop the scene load";
    } catch (const ContentError& e) {
        // The error has to name the place in the scene, object and field, while its message still
        // carries the cause from inside the controller, here the clip that does not exist.
        EXPECT_EQ(e.objectPath(), "Door");
        EXPECT_EQ(e.field(), "controller");
        EXPECT_NE(std::string(e.what()).find("no_such_clip"), std::string::npos) << e.what();
    }
}

TEST_F(AnimContentTest, MalformedControllersAreContentErrorsThatSayWhatIsWrong) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text is valid JSON with one mistake, and the message is a fragment the error must
    // contain. Texts have to parse, because a syntax error would throw nlohmann's own exception,
    // which the handler below does not catch. Keep other mistakes out of a case: the transition to
    // the missing state B has an exit time, so it cannot fail for lacking conditions instead.
    const Case cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A", "clp": "x"}]})", "unknown state key"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "duplicate state"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "no state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B",
            "exitTime": 1}]})",
         "no state 'B'"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
         "needs conditions or an exit time"},
        {R"({"parameters": [{"name": "walk", "type": "bool"}], "states": [{"name": "A"}],
            "transitions": [{"from": "*", "to": "A",
                             "conditions": [{"param": "walk", "greater": 1}]}]})",
         "does not fit its type"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A",
            "conditions": [{"param": "run", "is": true}]}]})",
         "no parameter 'run'"},
        {R"({"parameters": [{"name": "x", "type": "vector"}], "states": [{"name": "A"}]})",
         "expected float, int, bool or trigger"},
        {R"({"states": [{"name": "A", "clip": "missing_clip"}]})", "file not found"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"position": [[1, 0, 0, 0],
            [0.5, 0, 0, 0]]}]}}]})",
         "in order"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"colour": [[0, 1, 1, 1]]}]}}]})",
         "unknown property"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"position": [[0, 1, 1]]}]}}]})",
         "[time, x, y, z]"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "tracks": [],
            "events": [{"time": 2, "function": "Late"}]}}]})",
         "within the clip's length"},
    };
    for (const Case& c : cases) {
        try {
            ControllerFrom(c.json);
            // A failure that does not return, so one accepted text does not hide the results of
            // the cases after it.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "got: " << e.what() << "\nfor: " << c.json;
        }
    }
}

TEST_F(AnimContentTest, EveryShippedControllerLoads) {
    const std::filesystem::path folder = std::filesystem::path(GLUBBARA_CONTENT_DIR) / "anim";
    // Checked first because the directory iterator throws when the folder is missing.
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // Load takes the content root and the bare controller name, so "anim/door.json" would be
        // loaded as "door".
        const std::string name = entry.path().stem().string();
        EXPECT_NO_THROW(AnimatorController::Load(GLUBBARA_CONTENT_DIR, name)) << name;
        ++loaded;
    }
    // Without this count, a folder holding no JSON files would pass with nothing loaded.
    EXPECT_GT(loaded, 0);
}

TEST_F(AnimContentTest, AnimatorFieldsRoundTripByName) {
    const TypeInfo* type = TypeRegistry::Instance().Find("Animator");
    ASSERT_NE(type, nullptr);
    GameObject* object = GameObject::Create("Door");
    // The door clips move a child called Panel, so the object needs one for them to drive.
    GameObject::Create("Panel", object);
    Animator* animator = object->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("door"));
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Saving gives back the name the controller was set by, not its content, and the update mode
    // is written as its enumerator's name rather than a number.
    EXPECT_EQ(type->FindField("controller")->save(*animator), "door");
    EXPECT_EQ(type->FindField("updateMode")->save(*animator), "UnscaledTime");
    // No frame has run yet: setting a controller enters its default state at once.
    EXPECT_TRUE(animator->IsInState("Closed"));
    // Listening starts only now, so the count covers the failed call alone. An unknown name is
    // reported by a false result and one log line, without an exception.
    test::LogCapture log;
    EXPECT_FALSE(animator->SetController("nowhere"));
    EXPECT_EQ(log.CountContaining("nowhere"), 1u);
}

}  // namespace
}  // namespace engine
