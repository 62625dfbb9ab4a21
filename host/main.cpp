// glubbara: the game's one program. Plays in a window, runs headless on the virtual clock,
// renders screenshots, validates content and reads or prepares the saved state.
#include "host/CommandLine.h"
#include "host/desktop/DesktopHost.h"

#include <iostream>

int main(int argc, char** argv) {
    host::WindowCommands window;
    window.play = [](const host::WindowRequest& request, std::ostream& out) {
        host::DesktopOptions desktop;
        desktop.scene = request.scene;
        desktop.fps = request.fps;
        desktop.width = request.width;
        desktop.height = request.height;
        return host::RunDesktop(desktop, out);
    };
    window.screenshot = [](const host::WindowRequest& request, std::ostream& out) {
        return host::RenderScreenshot(request.file, request.scene, request.frames, request.width,
                                      request.height, out);
    };
    window.profile = [](const host::WindowRequest& request, std::ostream& out) {
        return host::RunProfile(request.scene, request.frames, request.width, request.height, out);
    };
    return host::RunCommandLine(argc, argv, window, std::cout, std::cerr);
}
