/*
 * Declares the program's options and commands, parses the arguments into local variables and runs
 * the one command they select. Validators refuse bad values during the parse; rules that span
 * several arguments are checked afterwards, just before the command is called. Commands that need
 * no window return first, and what remains fills a WindowRequest that goes to the screenshot,
 * profile or play callback with the host open. RunCommandLine() wraps all of this and turns an
 * escaped exception into a message and exit code 1.
 */
#include "host/CommandLine.h"

#include "engine/view/RenderScale.h"
#include "host/AnalyticsCommand.h"
#include "host/GameHost.h"
#include "host/GhostCommand.h"
#include "host/HostOptions.h"
#include "host/PrefsCommand.h"
#include "host/TextCommand.h"

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace host {
namespace {

// A number greater than zero and at most `max`. CLI11's own ranges let NaN through (it compares
// false with both ends) and name 1.8e308 as their bound. The text is read as the option's
// conversion reads it (hexadecimal included); a text that is no number is left to that
// conversion, which says so.
CLI::Validator Positive(double max) {
    // A validator answers with an empty string to accept and with a message to refuse.
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            char* last = nullptr;
            const long double value = std::strtold(text.c_str(), &last);
            // strtold leaves last where it stopped: at the start when it read no number, before
            // the terminator when something follows, as in "12x". Accepting here only defers to
            // the option's conversion.
            if (last == text.c_str() || *last != '\0') {
                return {};
            }
            // Where long double is wider than double, 1e400 is finite here but does not fit a
            // double, and converting it would be undefined. Infinity and NaN skip this test and go
            // on to CheckPositive.
            if (std::isfinite(value) &&
                std::fabs(value) > static_cast<long double>(std::numeric_limits<double>::max())) {
                return fmt::format("{} is out of range", text);
            }
            return CheckPositive(static_cast<double>(value), max);
        },
        "POSITIVE", "POSITIVE");
}

// A frame rate the game can keep.
CLI::Validator FrameRate() {
    // Compared as text, so "60.0" and "060" are refused too.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text == "30" || text == "60" ? std::string()
                                                : fmt::format("must be 30 or 60, not {}", text);
        },
        "30|60", "FRAMERATE");
}

// A share of the picture from 0.25 to 1, read as the renderer reads it.
CLI::Validator SceneScale() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The parsed number is thrown away; Run() parses the same text again once it has a
            // request to fill.
            float scale = 0.0f;
            return engine::RenderScale::Parse(text, scale)
                       ? std::string()
                       : fmt::format("must be a number from {} to 1, not {}",
                                     engine::RenderScale::kSmallest, text);
        },
        "0.25..1", "SCALE");
}

// Digits that fit: the unsigned conversion would take "-1" as the largest seed and cut a longer
// number short without a word.
CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            auto [last, error] = std::from_chars(text.data(), end, value);
            // Each test catches something else: "12x" stops before the end, and
            // 18446744073709551616 is read to the end but reports an overflow. "-1" fails because
            // the unsigned read takes no minus sign.
            if (text.empty() || last != end || error != std::errc()) {
                return fmt::format("must be a whole number from 0 to {}, not {}",
                                   std::numeric_limits<std::uint64_t>::max(), text);
            }
            return {};
        },
        "", "WHOLE");
}

// Runs one of the window's commands once the host is up.
int RunWindowCommand(const HostOptions& options,
                     const std::function<int(const WindowRequest&, std::ostream&)>& command,
                     const WindowRequest& request, std::ostream& out, std::ostream& err) {
    // Empty until OpenHost fills it. The host lives in this function, so it is up for the whole
    // command and torn down after the command returns.
    std::optional<GameHost> host;
    if (!OpenHost(host, options, HostUse::Play, err)) {
        return 2;
    }
    return command(request, out);
}

int Run(int argc, const char* const* argv, const WindowCommands& window, std::ostream& out,
        std::ostream& err) {
    HostOptions options;
    CLI::App app{
        "Glubbara, a 3D platform game.\n"
        "Without a command it plays in a window; with --headless it runs on the virtual clock "
        "and prints one summary line."};
    app.set_help_all_flag("--help-all", "Show the help of every command");
    // Lets an option of the main program follow a command, as in "screenshot out.png --width 640".
    // Commands take this setting over when they are created, so it has to come before the first
    // add_subcommand.
    app.fallthrough();

    // The parser keeps references to the variables bound below and writes to them during parse(),
    // so each must stay alive until then.
    bool headless = false;
    app.add_option("--data-dir", options.dataDir, "Folder of the saved state and logs");
    app.add_option("--content-dir", options.contentDir, "Folder of the game's content");
    app.add_option("--lang", options.language,
                   "Language name as the system gives it (English, French, German, ...)");
    app.add_option("--fps", options.fps, "Target frame rate")->check(FrameRate());
    app.add_flag("--headless", headless, "Run without a window on the virtual clock");
    app.add_option("--scene", options.scene, "Scene to start (default: the boot scene)");
    app.add_option("--frames", options.frames, "Frames to run (headless, screenshot, profile)")
        ->check(Positive(std::numeric_limits<int>::max()));
    app.add_option("--dt", options.dt, "Frame delta in seconds, headless")
        ->check(Positive(kMaxFrameDelta));
    app.add_option("--seed", options.seed, "Seed of the game's random draws")->check(WholeNumber());
    app.add_option("--input", options.inputFile, "Input script to replay (JSON)");
    app.add_option("--state-out", options.stateOut, "Write the final state as JSON to this file");

    CLI::App* validate = app.add_subcommand("validate", "Load every scene of the build list");
    CLI::App* prefs = app.add_subcommand("prefs", "Read, prepare or clear the saved state");
    std::string prefsAction;
    PrefsSetRequest prefsSet;
    prefs->add_option("action", prefsAction, "list | get | set | reset")
        ->required()
        ->check(CLI::IsMember({"list", "get", "set", "reset"}));
    // Key and value are optional to the parser, since list needs neither; what each action
    // requires is checked after the parse.
    prefs->add_option("key", prefsSet.key, "The key, for get and set");
    // The option is kept for its count: the string alone cannot tell an empty value from one that
    // was left out.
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
    WindowRequest request;
    screenshot->add_option("file", request.file, "The PNG to write")->required();
    screenshot->add_option("--show", request.show,
                           "Object path shown alone among its siblings (the others are hidden)");
    // Declared on the main program and not on screenshot, because the window uses the same size.
    app.add_option("--width", request.width, "Width of the window or picture")
        ->check(Positive(kMaxPictureSide));
    app.add_option("--height", request.height, "Height of the window or picture")
        ->check(Positive(kMaxPictureSide));
    // Stays text until the request is filled; empty means the option was not given and the request
    // keeps its own default.
    std::string renderScale;
    app.add_option("--render-scale", renderScale,
                   "Size of the 3D picture against the window's, stretched to fill it: 0.25 to 1 "
                   "(default 1, which software GL draws fastest)")
        ->check(SceneScale());
    bool profile = false;
    app.add_flag("--profile", profile,
                 "Run offscreen and print the frame-time median and 95th percentile of the "
                 "simulation and of the rendering");

    CLI::App* replay = app.add_subcommand(
        "replay",
        "Play a level's best recorded run, the camera following it (--headless: print "
        "its time)");
    int replayLevel = 0;
    replay->add_option("level", replayLevel, "Level number")->required()->check(CLI::Range(1, 999));
    CLI::App* ghost =
        app.add_subcommand("ghost", "Move a level's best run between machines as a file");
    std::string ghostAction;
    // Taken as plain text because the meaning depends on the action: the first argument is a level
    // for export but a file for import.
    std::vector<std::string> ghostArgs;
    ghost->add_option("action", ghostAction, "export LEVEL FILE | import FILE")
        ->required()
        ->check(CLI::IsMember({"export", "import"}));
    ghost->add_option("args", ghostArgs, "LEVEL FILE for export, FILE for import");

    CLI::App* text = app.add_subcommand("text", "Show a text entry, or check the language assets");
    int textEntry = 0;
    bool textCheck = false;
    CLI::Option* entry = text->add_option("entry", textEntry, "Entry number");
    text->add_flag("--check", textCheck,
                   "Check every language asset; non-zero names what is wrong");

    CLI::App* analytics =
        app.add_subcommand("analytics", "Show the events the game sent (the data folder's log)");
    CLI::App* analyticsTail = analytics->add_subcommand("tail", "The last events, oldest first");
    // "analytics" alone is thus a parse error, and the dispatch below need only ask whether tail
    // was given.
    analytics->require_subcommand(1);
    int analyticsLines = 20;
    // The lower bound of 1 means the tail is asked for at least one event.
    analyticsTail->add_option("-n,--lines", analyticsLines, "How many events (default 20)")
        ->check(CLI::Range(1, 1000000));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help requests arrive here as well: exit() prints help to out and returns 0, and prints
        // real errors to err with a non-zero code.
        return app.exit(e, out, err);
    }

    if (validate->parsed()) {
        return Validate(options, out);
    }
    if (prefs->parsed()) {
        if (prefsAction == "set") {
            if (prefsSet.key.empty() || prefsValue->count() == 0) {
                fmt::print(err, "prefs set needs a KEY and a VALUE\n");
                return 2;
            }
            return RunPrefsSet(options, prefsSet, out, err);
        }
        // Refused rather than ignored, so that "prefs get KEY 5" is not mistaken for a write.
        if (!prefsSet.type.empty() || prefsSet.obscured || prefsValue->count() > 0) {
            fmt::print(err, "a VALUE, --type and --obscured go with prefs set only\n");
            return 2;
        }
        return RunPrefsCommand(options, prefsAction, prefsSet.key, out, err);
    }
    if (analyticsTail->parsed()) {
        return RunAnalyticsTail(options, analyticsLines, out, err);
    }
    if (ghost->parsed()) {
        if (ghostAction == "import") {
            if (ghostArgs.size() != 1) {
                fmt::print(err, "ghost import needs one FILE\n");
                return 2;
            }
            return RunGhostImport(options, ghostArgs[0], out, err);
        }
        int level = 0;
        // The count is tested first, so ghostArgs[0] exists when it is read. "12x" fails because
        // reading stops before the end. An empty text or a number too large for int does reach the
        // end, but leaves level at 0, which the last test refuses.
        if (ghostArgs.size() != 2 ||
            std::from_chars(ghostArgs[0].data(), ghostArgs[0].data() + ghostArgs[0].size(), level)
                    .ptr != ghostArgs[0].data() + ghostArgs[0].size() ||
            level < 1) {
            fmt::print(err, "ghost export needs a LEVEL number and a FILE\n");
            return 2;
        }
        return RunGhostExport(options, level, ghostArgs[1], out, err);
    }
    if (replay->parsed()) {
        if (headless) {
            return RunReplayHeadless(options, replayLevel, out, err);
        }
        std::string why;
        // Without --headless a replay does not return here: it replaces the scene, including one
        // given with --scene, and goes on to the window path below. An empty scene means failure,
        // with the reason in why.
        options.scene = PrepareReplay(options, replayLevel, why);
        if (options.scene.empty()) {
            fmt::print(err, "{}\n", why);
            return 1;
        }
    }
    if (text->parsed()) {
        // Equal means both or neither were given. The entry is judged by its count and not its
        // value, so entry 0 can be asked for.
        if (textCheck == (entry->count() > 0)) {
            fmt::print(err, "text needs either an entry number or --check\n");
            return 2;
        }
        return RunTextCommand(options, textCheck, textEntry, out, err);
    }
    // Comes after replay, which has a headless form of its own, and before any window request is
    // filled.
    if (headless) {
        return RunHeadless(options, out, err);
    }
    // Copied only now, because a replay may have changed options.scene above.
    request.scene = options.scene;
    request.fps = options.fps;
    request.frames = options.frames;
    request.input = options.inputFile;
    request.seed = options.seed;
    if (!renderScale.empty()) {
        // The validator has already accepted this text, so the result needs no check.
        engine::RenderScale::Parse(renderScale, request.renderScale);
    }
    if (screenshot->parsed()) {
        // Checked before the host opens, so a bad path is reported without starting the game.
        if (std::string why = PrepareOutputFile(request.file); !why.empty()) {
            fmt::print(err, "cannot write the screenshot to {}: {}\n", request.file, why);
            return 1;
        }
        return RunWindowCommand(options, window.screenshot, request, out, err);
    }
    // Reached only without the screenshot command, which therefore wins when both are given.
    if (profile) {
        return RunWindowCommand(options, window.profile, request, out, err);
    }
    return RunWindowCommand(options, window.play, request, out, err);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, const WindowCommands& window,
                   std::ostream& out, std::ostream& err) {
    // The last line of defence: whatever a command lets through is said, not an abort.
    try {
        // Parse errors and refused arguments come back as ordinary exit codes and pass through
        // unchanged; only exceptions reach the handlers.
        return Run(argc, argv, window, out, err);
    } catch (const std::exception& e) {
        fmt::print(err, "glubbara: {}\n", e.what());
    } catch (...) {
        fmt::print(err, "glubbara: unexpected error\n");
    }
    return 1;
}

}  // namespace host
