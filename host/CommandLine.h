#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace host {

// What a command that draws asks for: the window, a screenshot or a profile.
struct WindowRequest {
    std::string scene;  // empty: the boot scene
    int fps = 0;        // 0: the game's own choice
    int frames = 600;
    int width = 1280;
    int height = 720;
    std::string file;   // the screenshot's PNG
    std::string input;  // an input script played before the screenshot is taken; empty: none
    uint64_t seed = 1;  // the random draws of the screenshot's run, as a headless run takes it
    // The 3D pass's size against the picture (RenderScale).
    float renderScale = 1.0f;
    // An object path of the scene shown alone among its siblings (one stage of several that a
    // scene sets up side by side, such as the comic's pages); empty: the scene as it is.
    std::string show;
};

// The commands that need a display or an offscreen context. The program gives the desktop
// ones; each is called once the host is set up.
struct WindowCommands {
    std::function<int(const WindowRequest&, std::ostream& out)> play;
    std::function<int(const WindowRequest&, std::ostream& out)> screenshot;
    std::function<int(const WindowRequest&, std::ostream& out)> profile;
};

// The glubbara program: parses the command line and runs its command. Returns the exit status;
// a malformed command line exits with CLI11's code and message, and no error escapes as an
// exception.
int RunCommandLine(int argc, const char* const* argv, const WindowCommands& window,
                   std::ostream& out, std::ostream& err);

}  // namespace host
