// Frame cost of the renderer on a busy scene: 300 lit objects, 40 UI images and 20 texts at
// 1280 x 720, drawn offscreen (software GL here). Simulation is timed apart.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderProfiler.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/BlobShadow.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/Fog.h"
#include "engine/view/MeshRenderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kObjects = 300;
constexpr int kImages = 40;
constexpr int kTexts = 20;

// Takes no runtime as argument, so it is called from the body of BusyWorld's constructor, when the
// runtime member already exists.
void BuildBusyScene() {
    using namespace engine;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    cameraObject->transform().SetPosition({0, 9, -16});
    cameraObject->transform().LookAt({0, 0, 10});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<DirectionalLight>();
    sun->AddComponent<Fog>();
    sun->transform().SetRotation(MathUtil::Euler(50, -30, 0));
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetLocalScale({6, 1, 6});
    ground->AddComponent<MeshRenderer>()->mesh = "plane";

    const char* meshes[] = {"box",   "sphere", "capsule", "cylinder", "cone",
                            "torus", "coin",   "crab",    "crate"};
    const ShadingKind kinds[] = {ShadingKind::Normal, ShadingKind::RimSpecular,
                                 ShadingKind::Outline, ShadingKind::Grey};
    // Objects stand 20 to a row, 2 apart along x from -19 to 19, with rows 2.5 apart along z.
    // Object45 is column 5 of row 2, so x = 5 * 2 - 19 = -9 and z = 5.
    for (int i = 0; i < kObjects; ++i) {
        GameObject* object = GameObject::Create(fmt::format("Object{}", i));
        object->transform().SetPosition(
            {static_cast<float>(i % 20) * 2.0f - 19.0f, 0.5f, static_cast<float>(i / 20) * 2.5f});
        // The product is taken before the remainder: object 10 turns by 370 % 360 = 10 degrees.
        object->transform().SetRotation(MathUtil::Euler(0, static_cast<float>(i * 37 % 360), 0));
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        // The divisor has to match the number of names in meshes. As 9 and 4 share no factor, the
        // first 36 objects already cover every pairing of mesh and shading kind.
        renderer->mesh = meshes[i % 9];
        // Red takes seven steps from 0.3 to 0.9 and blue five from 0.3 to 0.86, so neighbouring
        // objects differ in material colour.
        renderer->material.color = {0.3f + 0.7f * static_cast<float>(i % 7) / 7.0f, 0.5f,
                                    0.3f + 0.7f * static_cast<float>(i % 5) / 5.0f, 1.0f};
        renderer->material.shading = kinds[i % 4];
        if (i % 10 == 0) {
            object->AddComponent<BlobShadow>();
        }
    }

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < kImages; ++i) {
        GameObject* object = GameObject::Create(fmt::format("Icon{}", i), canvas);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        // Two rows of 20, 90 apart both ways: image 25 is column 5 of row 1, at x = 80 + 450 = 530
        // and y = -60 - 90 = -150.
        rect->anchoredPosition = {80.0f + static_cast<float>(i % 20) * 90.0f,
                                  -60.0f - static_cast<float>(i / 20) * 90.0f};
        rect->sizeDelta = {80, 80};
        Image* image = object->AddComponent<Image>();
        image->sprite = i % 2 ? "coin" : "";
        image->color = {1, 1, 1, 0.9f};
        image->grey = i % 5 == 0;
    }
    for (int i = 0; i < kTexts; ++i) {
        GameObject* object = GameObject::Create(fmt::format("Label{}", i), canvas);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        // Five rows of four: label 7 is column 3 of row 1, at x = 200 + 1350 = 1550 and y = 80 +
        // 70 = 150.
        rect->anchoredPosition = {200.0f + static_cast<float>(i % 4) * 450.0f,
                                  80.0f + static_cast<float>(i / 4) * 70.0f};
        rect->sizeDelta = {440, 60};
        Text* text = object->AddComponent<Text>();
        // The index goes into both numbers, so no two labels share a string: label 7 reads "Gold
        // 175 / Time 01:07".
        text->text = fmt::format("Gold {} / Time 01:{:02}", i * 25, i);
        text->fontSize = 36;
    }
}

// One world and target for all the benchmarks of a run.
struct BusyWorld {
    BusyWorld() {
        engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
        engine::Application::SetScreen(kWidth, kHeight, 96.0f);
        // The order matters: the renderer and the target need a GL context, and the && stops at
        // the first step that fails, leaving ready false.
        ready = engine::OffscreenContext::Shared() && renderer.Initialize() &&
                target.Resize(kWidth, kHeight);
        // Built even when ready is false, because BM_SimulateBusyScene runs without GL.
        BuildBusyScene();
        runtime.Step(1.0 / 60.0);
    }
    // Members are destroyed in reverse order, so the target and the renderer go before the runtime
    // whose scene they drew.
    engine::Runtime runtime;
    engine::Renderer renderer;
    engine::Framebuffer target;
    bool ready = false;
};

BusyWorld& World() {
    // Built on the first call, which each benchmark makes before its timed loop, so the setup is
    // not measured. The world is shared from then on, and what one benchmark changes the next one
    // sees.
    static BusyWorld world;
    return world;
}

void BM_RenderBusyScene(benchmark::State& state) {
    BusyWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    double cpuStart = engine::RenderProfiler::ProcessCpuMilliseconds();
    for (auto _ : state) {
        world.target.Bind();
        world.renderer.Render(world.runtime, kWidth, kHeight);
        // Waits until GL has finished drawing; without it an iteration could end with the work
        // merely queued.
        glFinish();
    }
    // Software GL shades pixels on its own threads, which the CPU column leaves out.
    state.counters["process_cpu_ms"] =
        (engine::RenderProfiler::ProcessCpuMilliseconds() - cpuStart) /
        static_cast<double>(state.iterations());
    // These three are read once after the loop and not divided by the iterations, unlike the CPU
    // time above.
    state.counters["draws"] = world.renderer.scene().stats().drawCalls;
    state.counters["instances"] = world.renderer.scene().stats().instances;
    state.counters["vertices"] = static_cast<double>(world.renderer.scene().stats().vertices);
}
BENCHMARK(BM_RenderBusyScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The window's way with the same scene while one of its objects moves: only the box it leaves
// and enters is drawn again.
void BM_RenderBusySceneOneMoving(benchmark::State& state) {
    BusyWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    engine::GameObject* mover = engine::GameObject::Find("Object45");
    if (!mover) {
        state.SkipWithError("no object to move");
        return;
    }
    // Kept so that the shared world can be put back after the loop.
    glm::vec3 home = mover->transform().position();
    // One untimed frame is drawn after the invalidation and before cpuStart is taken, so the timed
    // frames start from a picture that is already drawn.
    world.renderer.InvalidateChanges();
    world.target.Bind();
    world.renderer.RenderChanges(world.runtime, kWidth, kHeight);
    double cpuStart = engine::RenderProfiler::ProcessCpuMilliseconds();
    double pixels = 0.0;
    int frame = 0;
    for (auto _ : state) {
        // The offset is added to home, not to the last position, so it can't drift. It climbs from
        // 0.05 to 0.95 and drops to 0 on every 20th frame, which means the object moves in each
        // frame and there is always something to redraw.
        mover->transform().SetPosition(
            home + glm::vec3(0.0f, 0.05f * static_cast<float>(++frame % 20), 0.0f));
        world.target.Bind();
        engine::FrameDamage::Rect box =
            world.renderer.RenderChanges(world.runtime, kWidth, kHeight);
        glFinish();
        // The far edges count as exclusive: a box from 100 to 300 across and 50 to 150 down adds
        // 200 * 100 = 20000 pixels. The sum becomes an average per frame below.
        pixels += static_cast<double>((box.x1 - box.x0) * (box.y1 - box.y0));
    }
    mover->transform().SetPosition(home);
    state.counters["process_cpu_ms"] =
        (engine::RenderProfiler::ProcessCpuMilliseconds() - cpuStart) /
        static_cast<double>(state.iterations());
    state.counters["box_pixels"] = pixels / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderBusySceneOneMoving)->Unit(benchmark::kMillisecond);

// Does not look at ready, since stepping the runtime uses neither the renderer nor the target.
void BM_SimulateBusyScene(benchmark::State& state) {
    BusyWorld& world = World();
    for (auto _ : state) {
        world.runtime.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_SimulateBusyScene)->Unit(benchmark::kMillisecond);

}  // namespace
