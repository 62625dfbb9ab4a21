/*
 * Draws a world into an offscreen framebuffer and hands the pixels back as a picture, which can
 * then be written out as a PNG. Capture checks for the shared context, builds the renderer and
 * target once, sizes the target for the request, renders and reads back. Renderer, target and
 * first initialisation error sit in one process-wide state, so later captures reuse them.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/Framebuffer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <memory>

namespace engine {
namespace {

// One renderer and target for the process, tied to the shared offscreen context.
struct CaptureState {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Framebuffer> target;
    std::string error;
};

CaptureState& State() {
    static CaptureState state;
    return state;
}

}  // namespace

bool Screenshot::Capture(Runtime& runtime, int width, int height, Picture& out, std::string* error,
                         int samples, float sceneScale) {
    auto fail = [error](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (width <= 0 || height <= 0) {
        return fail("a capture needs a positive size");
    }
    if (!OffscreenContext::Shared()) {
        return fail("no offscreen OpenGL (EGL surfaceless) is available");
    }
    CaptureState& state = State();
    if (!state.renderer) {
        state.renderer = std::make_unique<Renderer>();
        if (!state.renderer->Initialize()) {
            // Kept because initialisation is tried only once: later captures find the renderer
            // already made, skip this block and report this same reason.
            state.error = state.renderer->error();
        }
        state.target = std::make_unique<Framebuffer>();
    }
    if (!state.renderer->initialized()) {
        return fail(state.error);
    }
    state.renderer->SetSceneScale(sceneScale);
    // Read back from the renderer once the scale is set; below 1 the requested samples are
    // dropped, so 4 samples at scale 0.5 become 0.
    if (state.renderer->sceneScale() < 1.0f) {
        samples = 0;
    }
    if (!state.target->Resize(width, height, samples)) {
        return fail("the offscreen framebuffer is incomplete");
    }
    state.target->Bind();
    state.renderer->Render(runtime, width, height);
    out.width = width;
    out.height = height;
    state.target->ReadPixels(out.rgba);
    return true;
}

Renderer* Screenshot::SharedRenderer() {
    CaptureState& state = State();
    return state.renderer && state.renderer->initialized() ? state.renderer.get() : nullptr;
}

bool Screenshot::WritePng(const Picture& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        return false;
    }
    // The last argument is the row stride: rows are tightly packed, so a picture 100 wide has 400
    // bytes a row.
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

}  // namespace engine
