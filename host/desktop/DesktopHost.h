#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Runtime;
}  // namespace engine

namespace host {

// How the desktop window starts.
struct DesktopOptions {
    // Empty: the first scene of the build list.
    std::string scene;
    // 30 or 60; 0 keeps Application::targetFrameRate().
    int fps = 0;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // How large the 3D pass is drawn against the window (RenderScale).
    float renderScale = 1.0f;
};

// Plays in an SDL window with an OpenGL 3.3 core context until the window closes or the game
// quits. Types must be registered and content and data folders set (GameHost does it).
// 0 on a normal end, 1 when no window or GL can be had, 2 on a content error.
int RunDesktop(const DesktopOptions& options, std::ostream& out);

// Runs `frames` frames of a scene on the virtual clock at 60 frames a second, then renders
// it offscreen (EGL, no display needed) to a PNG of width x height. `attachInput`, when set, is
// given the loaded world before the first frame (to play an input script into it).
// `renderScale` sizes the 3D pass (RenderScale); a scaled picture is not multisampled.
int RenderScreenshot(const std::string& path, const std::string& scene, int frames, int width,
                     int height, const std::function<void(engine::Runtime&)>& attachInput,
                     std::ostream& out, float renderScale = 1.0f);

// Shows the object at `path` and hides its siblings; nothing for an empty or unknown path.
void ShowAlone(const std::string& path);
// Runs a scene offscreen for `frames` frames and prints the median and 95th percentile of the
// simulation and rendering times apart, the 3D pass sized by `renderScale` (RenderScale).
int RunProfile(const std::string& scene, int frames, int width, int height, std::ostream& out,
               float renderScale = 1.0f);

}  // namespace host
