/*
 * Opens an OpenGL context that needs no window and can be shared by the process. Create goes from
 * display to API, config and context, and stops at the first failure with a reason in error_.
 * Handles are stored as soon as they are valid, so the destructor can close a half-finished setup.
 * Shared makes one attempt per process and makes the context current again on later calls.
 */
#include "engine/render/OffscreenContext.h"

#include "engine/render/RasterizerThreads.h"

#include <epoxy/egl.h>

namespace engine {

OffscreenContext::~OffscreenContext() {
    if (display_) {
        EGLDisplay display = static_cast<EGLDisplay>(display_);
        // A context that is still current is only marked for destruction, so it is released from
        // this thread first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_) {
            eglDestroyContext(display, static_cast<EGLContext>(context_));
        }
        eglTerminate(display);
    }
}

bool OffscreenContext::Create() {
    // Before EGL opens the GL driver, which reads it once.
    RasterizerThreads::ApplyDefault();
    // These are client extensions, queried without a display because none is open yet; either one
    // is enough to go on.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") &&
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
        error_ = "EGL has no surfaceless platform";
        return false;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error_ = "cannot open the surfaceless EGL display";
        return false;
    }
    display_ = display;
    // eglCreateContext builds for the API bound on this thread, which is OpenGL ES by default, so
    // this has to come before it.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error_ = "EGL cannot bind desktop OpenGL";
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, hence the separate test of count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        // Surfaceless contexts need no config where EGL_KHR_no_config_context exists.
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error_ = "cannot create an OpenGL 3.3 core context";
        return false;
    }
    context_ = context;
    return MakeCurrent();
}

bool OffscreenContext::MakeCurrent() {
    // Without a context this returns false and leaves error_ as it was, so an earlier reason from
    // Create survives.
    if (!context_) {
        return false;
    }
    if (!eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(context_))) {
        error_ = "cannot make the offscreen context current";
        return false;
    }
    return true;
}

OffscreenContext* OffscreenContext::Shared() {
    // Never torn down: the GL driver frees its memory at exit on its own terms, and closing
    // the display under objects still alive elsewhere (a renderer in a static) would crash.
    static OffscreenContext* shared = nullptr;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failure is remembered too: later calls return null without
        // trying EGL again.
        tried = true;
        auto* context = new OffscreenContext();
        if (context->Create()) {
            shared = context;
        } else {
            delete context;
        }
    }
    // The current context is a per-thread setting that other code may have changed since the last
    // call.
    if (shared) {
        shared->MakeCurrent();
    }
    return shared;
}

}  // namespace engine
