/*
 * Checks that shader programs are compiled lazily, first on a single ShaderProgram and then
 * through the scene renderer's count of built programs. Preparing a program only hands over its
 * sources; the first use compiles it, and a failure is remembered. The renderer test draws the
 * same scene repeatedly and expects the count to rise only when a new kind of shading appears.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "tests/support/TestSupport.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// These sources have no #version line, yet layout qualifiers are not in GLSL's default version, so
// a successful build relies on ShaderProgram supplying one.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
)";
const char* const kFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
const char* const kBroken = "void main() { this is not glsl }\n";

class ShaderProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OffscreenContext::Shared()) {
            // Skipping in SetUp also keeps the test body from running, so a machine without GL
            // reports a skip and not a failure.
            GTEST_SKIP() << "no offscreen GL";
        }
    }
};

TEST_F(ShaderProgramTest, APreparedProgramIsBuiltOnFirstUseAndAFailureIsNotRetried) {
    ShaderProgram good;
    good.Prepare(kVertex, kFragment);
    EXPECT_FALSE(good.built());
    EXPECT_TRUE(good.Use());
    EXPECT_TRUE(good.built());
    GLint bound = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), good.id());

    // Capture starts after the good program is done, so the count at the end covers the broken one
    // alone.
    test::LogCapture log;
    ShaderProgram broken;
    // The vertex source is valid here, so the error has to name the fragment stage.
    broken.Prepare(kVertex, kBroken, "#define BROKEN 1\n");
    EXPECT_FALSE(broken.Use());
    // The good program was still bound before the failed Use, so reading 0 shows that Use unbinds
    // it. Otherwise later draws would silently run with the wrong shader.
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(bound, 0) << "a failed program leaves nothing bound";
    EXPECT_NE(broken.error().find("fragment"), std::string::npos) << broken.error();
    // GL ignores uniform writes to location -1, so callers can set uniforms on a failed program
    // without a check of their own.
    EXPECT_EQ(broken.Uniform("uAnything"), -1);
    EXPECT_FALSE(broken.Ensure());
    EXPECT_EQ(log.Count("shader"), 1) << "logged once, not on every use";
}

TEST_F(ShaderProgramTest, TheSceneRendererBuildsOnlyTheProgramsItsDrawsNeed) {
    Application::SetScreen(64, 64, 96.0f);
    Runtime runtime;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->transform().SetPosition({0, 1, -6});
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MeshRenderer>()->mesh = "box";
    runtime.Step(0.02);

    Renderer renderer;
    ASSERT_TRUE(renderer.Initialize()) << renderer.error();
    Framebuffer target;
    ASSERT_TRUE(target.Resize(64, 64));
    // The later counts are relative to this one: 1 after Initialize, 2 once the box is drawn, 3
    // with the ball.
    const int initial = renderer.scene().programsBuilt();
    EXPECT_EQ(initial, 1) << "only the program that proves the driver takes our shaders";

    target.Bind();
    renderer.Render(runtime, 64, 64);
    // A box is flat-faced: its own variant of the plain program.
    const int withBox = renderer.scene().programsBuilt();
    EXPECT_EQ(withBox, initial + 1);
    EXPECT_EQ(renderer.scene().stats().instances, 1);

    // Drawing the same again builds nothing; a new shading kind builds its own.
    renderer.Render(runtime, 64, 64);
    EXPECT_EQ(renderer.scene().programsBuilt(), withBox);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({1, 0, 0});
    MeshRenderer* shiny = ball->AddComponent<MeshRenderer>();
    shiny->mesh = "sphere";
    // The shading kind is what calls for the third program. The box stays in the scene and goes on
    // using the one already built.
    shiny->material.shading = ShadingKind::RimSpecular;
    runtime.Step(0.02);
    renderer.Render(runtime, 64, 64);
    EXPECT_EQ(renderer.scene().programsBuilt(), withBox + 1);
    Application::SetScreen(1920, 1080, 400.0f);
}

}  // namespace
}  // namespace engine
