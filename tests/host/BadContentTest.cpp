/*
 * Runs the validate, headless and text-check commands on deliberately broken content and checks
 * the exit status and the message. A test hands a table of rows to Check, which passes them one at
 * a time to Run; Run copies the shipped content to a folder of its own, puts the row's files in
 * place, calls the command in this process and returns what it printed. Check then looks for the
 * row's words in that text. The small text builders make scenes and input scripts, some of them
 * nested very deeply.
 */
#include "host/GameHost.h"
#include "host/TextCommand.h"

#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

// `open` n times, then `inner`, then `close` n times.
std::string Nest(int n, const std::string& open, const std::string& inner,
                 const std::string& close) {
    std::string text;
    // Nest(2, "[", "", "]") gives "[[]]", and with an empty close it makes a flat list: Nest(2,
    // "1, ", "1", "") gives "1, 1, 1". The length is known beforehand, so one allocation serves
    // even 200000 levels.
    text.reserve((open.size() + close.size()) * n + inner.size());
    for (int i = 0; i < n; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < n; ++i) {
        text += close;
    }
    return text;
}

// A scene whose one object is `object`.
std::string SceneOf(const std::string& object) {
    return R"({"objects": [)" + object + "]}";
}

// The text goes in as it stands, so two events joined by a comma make a script of two; the
// joystick_overflows row does this to get its error at events[1] rather than events[0].
std::string ScriptOf(const std::string& event) {
    return R"({"events": [)" + event + "]}";
}

enum class Command { Validate, Headless, TextCheck };

// A broken file (or several) written over a copy of the real content.
struct File {
    std::string path;  // relative to the content folder
    std::string text;  // kFolder: a folder in place of the file
};
const std::string kFolder = "<folder>";

// In these tables a refused headless run ends with 2, a failed validate or text check with 1. All
// the words must occur in the output, in no particular order.
struct Row {
    const char* name;
    std::vector<File> files;
    Command command;
    const char* scene;  // for a headless run
    const char* input;  // an input script, relative to the content folder, or null
    int exit;
    std::vector<std::string> words;
};

// Each case breaks a copy of the shipped content and runs a command of the program on it: the
// command must end with a message naming what is wrong, never with an abort.
class BadContentTest : public game::test::GameTestFixture {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("glubbara-bad-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Each row gets a folder of its own: content files are cached by path for the process.
    std::string Run(const Row& row, int& exit) {
        // The path depends on the process and the row name alone, so a row name has to be unique
        // across all the tests here, not just in its own table; a repeated one could be answered
        // from the cache.
        const fs::path content = root / row.name / "content";
        fs::create_directories(content.parent_path());
        fs::copy(GLUBBARA_CONTENT_DIR, content, fs::copy_options::recursive);
        for (const File& file : row.files) {
            const fs::path path = content / file.path;
            // Whatever is there goes first, since a folder cannot be created over a file. A path
            // that does not exist is no error here.
            fs::remove_all(path);
            if (file.text == kFolder) {
                fs::create_directories(path);
            } else {
                // The stream is a temporary, closed and flushed at the end of this statement,
                // before the command reads the file.
                std::ofstream(path, std::ios::binary) << file.text;
            }
        }
        HostOptions options;
        options.contentDir = content.string();
        options.dataDir = (root / row.name / "data").string();
        options.frames = 3;
        options.scene = row.scene ? row.scene : "";
        options.inputFile = row.input ? (content / row.input).string() : "";
        std::ostringstream out;
        switch (row.command) {
            case Command::Validate:
                exit = Validate(options, out);
                break;
            case Command::Headless:
                exit = RunHeadless(options, out);
                break;
            case Command::TextCheck:
                exit = RunTextCommand(options, true, 0, out);
                break;
        }
        return out.str();
    }

    void Check(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            int exit = -1;
            const std::string message = Run(row, exit);
            EXPECT_EQ(exit, row.exit) << message;
            for (const std::string& word : row.words) {
                EXPECT_NE(message.find(word), std::string::npos) << word << "\n" << message;
            }
            // However large the broken value, each scene's message quotes only its start.
            std::istringstream lines(message);
            for (std::string line; std::getline(lines, line);) {
                // A value of 200000 nested brackets quoted in full would break this limit by far.
                EXPECT_LT(line.size(), 1000u) << line.substr(0, 2000);
            }
        }
    }

    fs::path root;
};

// A double ends near 1.8e308, so 1e400 is well-formed JSON without a finite value to hold it. The
// rows put it in six kinds of content file, and the message has to repeat the number as well as
// name the file.
TEST_F(BadContentTest, NumbersTooLargeForADoubleAreContentErrors) {
    // The broken clip matters to a run that loads it, so the clip row also replaces the scene with
    // one whose Animator uses the popUpPanel controller.
    const std::string hud = R"({"name": "P", "components": [{"type": "Animator",
                                "fields": {"controller": "popUpPanel"}}]})";
    Check({
        {"scene",
         {{"scenes/sample.json", "[1e400]"}},
         Command::Headless,
         "sample",
         nullptr,
         2,
         {"scenes/sample.json", "1e400"}},
        {"build_list",
         {{"build.json", R"({"scenes": [1e400]})"}},
         Command::Validate,
         nullptr,
         nullptr,
         1,
         {"build.json", "1e400"}},
        {"prefab",
         {{"prefabs/Tirlo.json", R"({"name": "Tirlo", "layer": 1e400})"}},
         Command::Validate,
         nullptr,
         nullptr,
         1,
         {"prefabs/Tirlo.json", "1e400"}},
        {"controller",
         {{"anim/tirlo.json", R"({"states": [{"name": "A", "speed": 1e400}]})"}},
         Command::Validate,
         nullptr,
         nullptr,
         1,
         {"anim/tirlo.json", "1e400", "controller"}},
        {"clip",
         {{"anim/clips/hidePanel.json", R"({"length": 1e400})"},
          {"scenes/sample.json", SceneOf(hud)}},
         Command::Headless,
         "sample",
         nullptr,
         2,
         {"anim/clips/hidePanel.json", "1e400"}},
        {"input",
         {{"input/bad.json", ScriptOf(R"({"frame": 1e400, "back": true})")}},
         Command::Headless,
         "sample",
         "input/bad.json",
         2,
         {"input/bad.json", "1e400"}},
    });
}

// An unchecked conversion would accept several of these numbers: 4294967297 is 2^32 + 1 and would
// wrap to layer 1 in 32 bits, 4294967296 would wrap to pointer 0, and 1e300 and 1e39 fit a double
// but not a float, which ends near 3.4e38.
TEST_F(BadContentTest, ValuesOfTheWrongKindOrRangeNameTheirPlace) {
    // Left open after the colon: the caller adds the value and then "}}]}", which closes the
    // fields, the component, the component list and the object.
    const std::string spinner = R"({"name": "Spinner", "components": [{"type": "Spinner",
                                    "fields": {"degreesPerSecond": )";
    Check({
        {"override_not_an_object",
         {{"scenes/sample.json",
           SceneOf(R"({"prefab": "Tirlo", "overrides": {"": {"CharacterController": 5}}})")}},
         Command::Headless,
         "sample",
         nullptr,
         2,
         {"scenes/sample.json", "object 'Tirlo'", "field 'CharacterController'"}},
        {"layer_wraps",
         {{"scenes/sample.json", SceneOf(R"({"name": "A", "layer": 4294967297})")}},
         Command::Headless,
         "sample",
         nullptr,
         2,
         {"object 'A'", "field 'layer'", "out of range"}},
        {"float_overflows",
         {{"scenes/sample.json", SceneOf(spinner + "1e300}}]}")}},
         Command::Headless,
         "sample",
         nullptr,
         2,
         {"object 'Spinner'", "field 'degreesPerSecond'", "out of range"}},
        {"pointer_wraps",
         {{"input/bad.json",
           ScriptOf(R"({"frame": 1, "pointerDown": [1, 1], "pointer": 4294967296})")}},
         Command::Headless,
         "sample",
         "input/bad.json",
         2,
         {"events[0]", "pointer", "0 to 255"}},
        {"pointer_negative",
         {{"input/bad.json", ScriptOf(R"({"frame": 1, "pointerUp": [1, 1], "pointer": -1})")}},
         Command::Headless,
         "sample",
         "input/bad.json",
         2,
         {"events[0]", "pointer"}},
        {"joystick_overflows",
         {{"input/bad.json",
           ScriptOf(R"({"frame": 1, "back": true}, {"frame": 2, "joystick": [0, 1e39]})")}},
         Command::Headless,
         "sample",
         "input/bad.json",
         2,
         {"events[1]", "out of range"}},
    });
}

// Two limits are told apart here. A child level opens an object and an array, so 100 levels are
// about 200 deep for the parser, which lets them by, and the loader refuses them; 20000 levels
// stop at the parser. In the same way 200 brackets in a field reach the check for a number, which
// quotes their start, while 200000 do not.
TEST_F(BadContentTest, DeepNestingIsRefusedAndLongValuesAreQuotedShort) {
    const std::string spinner = R"({"name": "Spinner", "components": [{"type": "Spinner",
                                    "fields": {"degreesPerSecond": )";
    const std::string deepChildren = Nest(20000, R"({"name": "A", "children": [)", "{}", "]}");
    Check({
        {"children_past_the_parser",
         {{"scenes/sample.json", SceneOf(deepChildren)}},
         Command::Validate,
         nullptr,
         nullptr,
         1,
         {"scenes/sample.json", "nested deeper"}},
        {"children_past_the_loader",
         {{"scenes/sample.json", SceneOf(Nest(100, R"({"name": "A", "children": [)", "{}", "]}"))}},
         Command::Headless,
         "sample",
         nullptr,
         2,
         {"scenes/sample.json", "objects nested deeper"}},
        {"field_past_the_parser",
         {{"scenes/sample.json", SceneOf(spinner + Nest(200000, "[", "", "]") + "}}]}")}},
         Command::Headless,
         "sample",
         nullptr,
         2,
         {"scenes/sample.json", "nested deeper"}},
        {"field_within_the_parser",
         {{"scenes/sample.json", SceneOf(spinner + Nest(200, "[", "", "]") + "}}]}")}},
         Command::Headless,
         "sample",
         nullptr,
         2,
         {"field 'degreesPerSecond'", "expected a number, got [[[[", "..."}},
        {"joystick_past_the_parser",
         {{"input/bad.json",
           ScriptOf(R"({"frame": 1, "joystick": )" + Nest(200000, "[", "", "]") + "}")}},
         Command::Headless,
         "sample",
         "input/bad.json",
         2,
         {"input/bad.json", "nested deeper"}},
        {"joystick_wide",
         {{"input/bad.json",
           ScriptOf(R"({"frame": 1, "joystick": [)" + Nest(20000, "1, ", "1", "") + "]}")}},
         Command::Headless,
         "sample",
         "input/bad.json",
         2,
         {"events[0]", "[1,1,1,", "..."}},
        {"language_asset",
         {{"i18n/German.xml", "<resources>" + Nest(200000, "<a>", "", "</a>") + "</resources>"}},
         Command::TextCheck,
         nullptr,
         nullptr,
         1,
         {"German.xml", "nested deeper than 64"}},
    });
}

// Where a folder can be opened for reading like a file, as on Linux, the failure shows at the
// first read, and a loader that did not ask could take it for an empty file.
TEST_F(BadContentTest, FoldersInPlaceOfFilesAreReportedAsSuch) {
    Check({
        {"input_folder",
         {{"input/bad.json", kFolder}},
         Command::Headless,
         "sample",
         "input/bad.json",
         2,
         {"input/bad.json", "is a directory"}},
        {"scene_folder",
         {{"scenes/sample.json", kFolder}},
         Command::Headless,
         "sample",
         nullptr,
         2,
         {"scenes/sample.json", "is a directory"}},
        {"prefab_folder",
         {{"prefabs/Hud.json", kFolder}},
         Command::Validate,
         nullptr,
         nullptr,
         1,
         {"prefabs/Hud.json", "is a directory"}},
        {"build_list_folder",
         {{"build.json", kFolder}},
         Command::Validate,
         nullptr,
         nullptr,
         1,
         {"build.json", "is a directory"}},
        {"language_folder",
         {{"i18n/German.xml", kFolder}},
         Command::TextCheck,
         nullptr,
         nullptr,
         1,
         {"German.xml", "is a directory"}},
    });
}

}  // namespace
}  // namespace host
