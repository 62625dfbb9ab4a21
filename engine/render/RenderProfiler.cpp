#include "engine/render/RenderProfiler.h"

#include "engine/core/Runtime.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <chrono>

namespace engine {

bool RenderProfiler::Run(Runtime& runtime, int frames, double dt, int width, int height,
                         RenderProfile& out, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (!OffscreenContext::Shared()) {
        return fail("no offscreen OpenGL (EGL surfaceless) is available");
    }
    Renderer renderer;
    if (!renderer.Initialize()) {
        return fail(renderer.error());
    }
    Framebuffer target;
    if (!target.Resize(width, height)) {
        return fail("the offscreen framebuffer is incomplete");
    }
    out = RenderProfile{};
    out.width = width;
    out.height = height;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        runtime.Step(dt);
        auto simulated = Clock::now();
        target.Bind();
        renderer.Render(runtime, width, height);
        glFinish();
        auto drawn = Clock::now();
        out.simulation.Add(ms(simulated - start));
        out.rendering.Add(ms(drawn - simulated));
    }
    return true;
}

std::string RenderProfiler::Summary(const RenderProfile& p) {
    return fmt::format(
        "frames {} at {}x{}: simulation median {:.2f} ms p95 {:.2f} ms; rendering median "
        "{:.2f} ms p95 {:.2f} ms",
        p.simulation.count(), p.width, p.height, p.simulation.Median(), p.simulation.Percentile(95),
        p.rendering.Median(), p.rendering.Percentile(95));
}

}  // namespace engine
