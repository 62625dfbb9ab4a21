/*
 * These tests cover models from JSON text to world-space bounds. They parse part lists, look up
 * meshes by name in the shared ModelLibrary, check a renderer's bounds under a transform, and load
 * whole scenes with view components. The library, the log listener and the content path are global
 * state, so the lookup test clears or restores them itself. The last test parses the model files
 * in the real content folder.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/data/SceneLoader.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ModelLibrary.h"
#include "engine/view/Register.h"
#include "tests/support/RegisterOnce.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(ModelLibraryTest, ComposedModelBoundsHoldEveryPart) {
    Model model = ModelLibrary::Parse("totem", R"({"parts": [
        {"mesh": "box", "scale": [2, 1, 2], "color": [1, 0, 0]},
        {"mesh": "sphere", "position": [0, 1.5, 0]},
        {"mesh": "cylinder", "position": [3, 0, 0], "rotation": [0, 0, 90]}
    ]})");
    ASSERT_EQ(model.parts.size(), 3u);
    // A colour of three numbers gets an alpha of 1, and a part without a colour is white.
    EXPECT_EQ(model.parts[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(model.parts[1].color, glm::vec4(1));
    // The cylinder lies along x after its roll: it spans x 2..4, y -0.5..0.5.
    ExpectNear(model.bounds.min, {-1.0f, -0.5f, -1.0f});
    // Each limit comes from a different part: the cylinder reaches x = 4, the sphere of radius 0.5
    // centred at 1.5 reaches y = 2, and the box scaled by 2 reaches z = 1.
    ExpectNear(model.bounds.max, {4.0f, 2.0f, 1.0f});
}

TEST(ModelLibraryTest, BadModelsAreRejectedWithAReason) {
    const char* cases[] = {
        "not json",
        R"({"parts": []})",
        R"({"parts": [{"position": [0, 0, 0]}]})",
        R"({"parts": [{"mesh": "teapot"}]})",
        R"({"parts": [{"mesh": "box", "scale": [1, 2]}]})",
        R"({"parts": [{"mesh": "box", "color": "red"}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The malformed text must surface as a runtime_error as well. The JSON library's own parse
        // error derives from std::exception instead, so letting it through would fail the first
        // case.
        EXPECT_THROW(ModelLibrary::Parse("bad", text), std::runtime_error);
    }
}

TEST(ModelLibraryTest, FindResolvesPrimitivesModelFilesAndUnknownNames) {
    namespace fs = std::filesystem;
    test::TempFolder temp;
    const fs::path& root = temp.Path();
    fs::create_directories(root / "models");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the library reads it.
    std::ofstream(root / "models" / "post.json")
        << R"({"parts": [{"mesh": "cylinder", "scale": [1, 3, 1]}]})";
    std::string savedContent = Application::contentPath();
    Application::SetContentPath(root.string());
    ModelLibrary& library = ModelLibrary::Instance();
    // The library is a singleton that may hold names looked up earlier, so it is emptied before
    // the temporary folder is used and again at the end.
    library.Clear();

    int warnings = 0;
    Log::SetQuiet(true);
    // The listener captures a local counter by reference and must be removed before this function
    // returns.
    Log::SetListener(
        [&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });

    const Model* torus = library.Find("torus");
    EXPECT_TRUE(torus->found);
    ExpectNear(torus->bounds.extents(), ModelLibrary::PrimitiveBounds(Primitive::Torus).extents());
    const Model* post = library.Find("post");
    EXPECT_TRUE(post->found);
    // The cylinder is 2 tall, so a half height of 1 scaled by 3 gives 3, while the radius stays
    // 0.5.
    ExpectNear(post->bounds.extents(), {0.5f, 3.0f, 0.5f});
    const Model* missing = library.Find("nothing_here");
    EXPECT_FALSE(missing->found);
    // A failed lookup is remembered: the second call returns the same entry instead of warning
    // again.
    EXPECT_EQ(library.Find("nothing_here"), missing);
    EXPECT_EQ(warnings, 1) << "an unknown mesh is reported once";

    // The checks above are EXPECT rather than ASSERT, so a failed one does not return early and
    // skip this restoring.
    Log::SetListener(nullptr);
    Log::SetQuiet(false);
    Application::SetContentPath(savedContent);
    library.Clear();
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransformAndTheMesh) {
    Runtime runtime;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* object = GameObject::Create("Pillar", parent);
    object->transform().SetLocalPosition({0, 1, 0});
    object->transform().SetLocalRotation(MathUtil::Euler(90, 0, 0));
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = "capsule";
    // A capsule 2 tall along y, laid along z by the pitch, scaled by 2.
    Bounds b = renderer->bounds();
    // The local offset of 1 in y is doubled by the parent's scale and added to its position,
    // giving (10, 2, 0).
    ExpectNear(b.center(), {10, 2, 0});
    ExpectNear(b.extents(), {1, 1, 2});
    // The flat mesh's thin axis is y. The pitch turns it onto z, so the zero extent moves there,
    // and half sides of 5 double to 10.
    renderer->SetMesh("plane");
    ExpectNear(renderer->bounds().extents(), {10, 10, 0}, 1e-3f);
}

TEST(ViewTypesTest, SceneFieldsLoadByName) {
    namespace fs = std::filesystem;
    test::RegisterOnce(RegisterViewTypes);
    test::TempFolder temp;
    const fs::path file = temp / "scene.json";
    std::ofstream(file) << R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 45, "farClipPlane": 80}}]},
        {"name": "Crab", "components": [{"type": "MeshRenderer", "fields": {
            "mesh": "sphere",
            "material": {"color": [1, 0.5, 0, 1], "shading": "Grey", "outlineWidth": 0.1}}}]},
        {"name": "Sun", "rotation": [50, 30, 0],
         "components": [{"type": "DirectionalLight", "fields": {"intensity": 1.2}},
                        {"type": "Fog", "fields": {"startDistance": 10, "endDistance": 20}},
                        {"type": "BlobShadow", "fields": {"size": 1.5}}]}
    ]})";
    Runtime runtime;
    std::vector<std::unique_ptr<GameObject>> objects;
    // A load error is reported with its own message, and FAIL leaves the test before the empty
    // list is adopted.
    try {
        objects = SceneLoader(Application::contentPath()).LoadSceneFile(file.string());
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    // Ownership passes to the runtime here, and the lookups by tag and name below depend on it.
    // The light, fog and shadow on the Sun are only required to load without an error.
    runtime.Adopt(std::move(objects));

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 80.0f);
    MeshRenderer* crab = GameObject::Find("Crab")->GetComponent<MeshRenderer>();
    EXPECT_EQ(crab->mesh, "sphere");
    EXPECT_EQ(crab->material.shading, ShadingKind::Grey);
    EXPECT_EQ(crab->material.color, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(crab->material.outlineWidth, 0.1f);
}

TEST(ViewTypesTest, AMaterialWithAnUnknownShadingIsAContentError) {
    namespace fs = std::filesystem;
    test::RegisterOnce(RegisterViewTypes);
    test::TempFolder temp;
    const fs::path file = temp / "bad_scene.json";
    std::ofstream(file) << R"({"objects": [{"name": "Crab", "components": [
        {"type": "MeshRenderer", "fields": {"material": {"shading": "Shiny"}}}]}]})";
    Runtime runtime;
    try {
        SceneLoader(Application::contentPath()).LoadSceneFile(file.string());
        // Reached only when loading did not throw, which is itself the failure.
        ADD_FAILURE() << "loaded a bad material";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.objectPath(), "Crab");
        // The error names the component's field, not the nested "shading" key that held the bad
        // value.
        EXPECT_EQ(e.field(), "material");
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(ContentModelsTest, EveryModelFileParses) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(GLUBBARA_CONTENT_DIR) / "models";
    // Must stop the test on failure, because iterating a missing directory would throw.
    ASSERT_TRUE(fs::is_directory(folder));
    int models = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path());
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NO_THROW(ModelLibrary::Parse(entry.path().stem().string(), text));
        ++models;
    }
    // Without this an empty folder would pass with nothing parsed.
    EXPECT_GT(models, 0);
}

}  // namespace
}  // namespace engine
