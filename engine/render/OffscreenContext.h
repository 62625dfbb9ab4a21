#pragma once

#include <string>

namespace engine {

// An OpenGL 3.3 core context with no window and no display: EGL on Mesa's surfaceless
// platform. Made current on creation; rendering goes into framebuffer objects.
class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False (with the reason in error()) when EGL or the platform is missing.
    bool Create();
    bool MakeCurrent();
    bool valid() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

    // One context for the whole process, created on first use (tests, screenshots, profiles).
    static OffscreenContext* Shared();

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace engine
