/*
 * Measures how long a world takes to simulate and to draw offscreen. Run prepares the context,
 * renderer and target, then steps the caller's own runtime and draws it once per frame, adding a
 * wall-clock sample for each half. Process CPU time is read after the warm-up and again after the
 * loop, and the difference is averaged over the frames between. Summary turns the finished profile
 * into one line of text.
 */
#include "engine/render/RenderProfiler.h"

#include "engine/core/Runtime.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/view/RenderScale.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <chrono>

#include <sys/resource.h>

namespace engine {

bool RenderProfiler::Run(Runtime& runtime, int frames, double dt, int width, int height,
                         RenderProfile& out, std::string* error, float sceneScale) {
    auto fail = [error](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    // This comes first because the renderer and framebuffer below need a current context. Both are
    // locals, and the shared context outlives them.
    if (!OffscreenContext::Shared()) {
        return fail("no offscreen OpenGL (EGL surfaceless) is available");
    }
    Renderer renderer;
    if (!renderer.Initialize()) {
        return fail(renderer.error());
    }
    renderer.SetSceneScale(sceneScale);
    Framebuffer target;
    if (!target.Resize(width, height)) {
        return fail("the offscreen framebuffer is incomplete");
    }
    // Reset only once setup has succeeded, so a failed run leaves the caller's profile untouched.
    out = RenderProfile{};
    out.width = width;
    out.height = height;
    glm::ivec2 scene = RenderScale::SceneSize(width, height, renderer.sceneScale());
    out.sceneWidth = scene.x;
    out.sceneHeight = scene.y;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    // The first frames build shaders and upload textures: the CPU figure leaves them out.
    const int warmUp = frames / 10;
    double cpuStart = 0.0;
    for (int i = 0; i < frames; ++i) {
        if (i == warmUp) {
            cpuStart = ProcessCpuMilliseconds();
        }
        // Both wall-clock series include the warm-up frames, unlike the CPU figure.
        auto start = Clock::now();
        runtime.Step(dt);
        auto simulated = Clock::now();
        target.Bind();
        renderer.Render(runtime, width, height);
        // Without this wait the clock could stop while commands are still queued, and their cost
        // would slip into a later sample.
        glFinish();
        auto drawn = Clock::now();
        out.simulation.Add(ms(simulated - start));
        out.rendering.Add(ms(drawn - simulated));
    }
    out.drawCalls = renderer.scene().stats().drawCalls;
    out.vertices = renderer.scene().stats().vertices;
    // For 200 frames the warm-up is 20 and the divisor 180. Below 10 frames the warm-up is 0, so a
    // positive frame count never divides by zero.
    out.cpuPerFrame =
        frames > 0 ? (ProcessCpuMilliseconds() - cpuStart) / static_cast<double>(frames - warmUp)
                   : 0.0;
    return true;
}

double RenderProfiler::ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds both become milliseconds: 2 s and 500000 us give 2500.
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::string RenderProfiler::Summary(const RenderProfile& p) {
    // Arguments fill the placeholders by position, so the two must change together. The simulation
    // sample count serves as the frame count, since Run adds one sample per frame.
    return fmt::format(
        "frames {} at {}x{} (3D at {}x{}): simulation median {:.2f} ms p95 {:.2f} ms; rendering "
        "median "
        "{:.2f} ms p95 {:.2f} ms; CPU {:.2f} ms a frame; {} draws, {} vertices",
        p.simulation.count(), p.width, p.height, p.sceneWidth, p.sceneHeight, p.simulation.Median(),
        p.simulation.Percentile(95), p.rendering.Median(), p.rendering.Percentile(95),
        p.cpuPerFrame, p.drawCalls, p.vertices);
}

}  // namespace engine
