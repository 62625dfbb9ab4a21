// glubbara: the game's one program. Plays in a window, runs headless on the virtual clock,
// renders screenshots, validates content and reads or prepares the saved state.
#include "host/GameHost.h"
#include "host/PrefsCommand.h"
#include "host/TextCommand.h"
#include "host/desktop/DesktopHost.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    host::HostOptions options;
    CLI::App app{
        "Glubbara, a 3D platform game.\n"
        "Without a command it plays in a window; with --headless it runs on the virtual clock "
        "and prints one summary line."};
    app.set_help_all_flag("--help-all", "Show the help of every command");
    app.fallthrough();

    bool headless = false;
    app.add_option("--data-dir", options.dataDir, "Folder of the saved state and logs");
    app.add_option("--content-dir", options.contentDir, "Folder of the game's content");
    app.add_option("--lang", options.language,
                   "Language name as the system gives it (English, French, German, ...)");
    app.add_option("--fps", options.fps, "Target frame rate")->check(CLI::IsMember({30, 60}));
    app.add_flag("--headless", headless, "Run without a window on the virtual clock");
    app.add_option("--scene", options.scene, "Scene to start (default: the boot scene)");
    app.add_option("--frames", options.frames, "Frames to run headless")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--dt", options.dt, "Frame delta in seconds, headless")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the game's random draws");
    app.add_option("--input", options.inputFile, "Input script to replay (JSON)");
    app.add_option("--state-out", options.stateOut, "Write the final state as JSON to this file");

    CLI::App* validate = app.add_subcommand("validate", "Load every scene of the build list");
    CLI::App* prefs = app.add_subcommand("prefs", "Read, prepare or clear the saved state");
    std::string prefsAction;
    host::PrefsSetRequest prefsSet;
    prefs->add_option("action", prefsAction, "list | get | set | reset")
        ->required()
        ->check(CLI::IsMember({"list", "get", "set", "reset"}));
    prefs->add_option("key", prefsSet.key, "The key, for get and set");
    CLI::Option* prefsValue = prefs->add_option("value", prefsSet.value, "The value, for set");
    prefs
        ->add_option("--type", prefsSet.type,
                     "Type of the value set (default: a whole number is an int, another number "
                     "a float, anything else a string)")
        ->check(CLI::IsMember({"int", "float", "string"}));
    prefs->add_flag("--obscured", prefsSet.obscured,
                    "Set an obscured int, sealed with the configured key");

    CLI::App* screenshot =
        app.add_subcommand("screenshot", "Render a scene offscreen to a PNG (no display needed)");
    std::string screenshotFile;
    int width = 1280;
    int height = 720;
    screenshot->add_option("file", screenshotFile, "The PNG to write")->required();
    app.add_option("--width", width, "Width of the window or picture")->check(CLI::PositiveNumber);
    app.add_option("--height", height, "Height of the window or picture")
        ->check(CLI::PositiveNumber);
    bool profile = false;
    app.add_flag("--profile", profile,
                 "Run offscreen and print the frame-time median and 95th percentile of the "
                 "simulation and of the rendering");

    CLI::App* text = app.add_subcommand("text", "Show a text entry, or check the language assets");
    int textEntry = 0;
    bool textCheck = false;
    text->add_option("entry", textEntry, "Entry number");
    text->add_flag("--check", textCheck,
                   "Check every language asset; non-zero names what is wrong");

    CLI11_PARSE(app, argc, argv);

    if (validate->parsed()) {
        return host::Validate(options, std::cout);
    }
    if (prefs->parsed()) {
        if (prefsAction == "get" && prefsSet.key.empty()) {
            std::cerr << "prefs get needs a KEY\n";
            return 2;
        }
        if (prefsAction == "set") {
            if (prefsSet.key.empty() || prefsValue->count() == 0) {
                std::cerr << "prefs set needs a KEY and a VALUE\n";
                return 2;
            }
            return host::RunPrefsSet(options, prefsSet, std::cout, std::cerr);
        }
        if (!prefsSet.type.empty() || prefsSet.obscured || prefsValue->count() > 0) {
            std::cerr << "a VALUE, --type and --obscured go with prefs set only\n";
            return 2;
        }
        return host::RunPrefsCommand(options, prefsAction, prefsSet.key, std::cout);
    }
    if (text->parsed()) {
        return host::RunTextCommand(options, textCheck, textEntry, std::cout);
    }
    if (headless) {
        return host::RunHeadless(options, std::cout);
    }
    host::GameHost game(options);
    if (screenshot->parsed()) {
        return host::RenderScreenshot(screenshotFile, options.scene, options.frames, width, height,
                                      std::cout);
    }
    if (profile) {
        return host::RunProfile(options.scene, options.frames, width, height, std::cout);
    }
    host::DesktopOptions desktop;
    desktop.scene = options.scene;
    desktop.fps = options.fps;
    desktop.width = width;
    desktop.height = height;
    return host::RunDesktop(desktop, std::cout);
}
