// glubbara: the game's one program. Plays in a window, runs headless on the virtual clock,
// renders screenshots, validates content and reads or prepares the saved state.
#include "host/CommandLine.h"
#include "host/InputDriver.h"
#include "host/desktop/DesktopHost.h"

#include "engine/core/Random.h"

#include <iostream>

int main(int argc, char** argv) {
    host::WindowCommands window;
    window.play = [](const host::WindowRequest& request, std::ostream& out) {
        host::DesktopOptions desktop;
        desktop.scene = request.scene;
        desktop.fps = request.fps;
        desktop.width = request.width;
        desktop.height = request.height;
        desktop.renderScale = request.renderScale;
        return host::RunDesktop(desktop, out);
    };
    window.screenshot = [](const host::WindowRequest& request, std::ostream& out) {
        // A script lets a picture show a moment of play, not only the scene at rest.
        host::InputDriver input(request.input);
        if (!input.ok()) {
            out << input.error() << "\n";
            return 2;
        }
        // Seeded as the headless run is, a script's picture shows that run's moment.
        engine::Random::InitState(request.seed);
        return host::RenderScreenshot(
            request.file, request.scene, request.frames, request.width, request.height,
            [&input, &request](engine::Runtime& runtime) {
                host::ShowAlone(request.show);
                input.Attach(runtime);
            },
            out, request.renderScale);
    };
    window.profile = [](const host::WindowRequest& request, std::ostream& out) {
        return host::RunProfile(request.scene, request.frames, request.width, request.height, out,
                                request.renderScale);
    };
    return host::RunCommandLine(argc, argv, window, std::cout, std::cerr);
}
