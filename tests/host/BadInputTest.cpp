/*
 * Drives the program's command line with broken config files, damaged saves, unusable numbers and
 * output paths, and checks the status, the printed words and what is left in the data folder. A
 * test lists rows; Check gives a row a fresh folder and lets its prepare function fill it, and Run
 * then puts in the paths, lists the data folder, runs the command and compares. Tests that need
 * one folder for several rows, or want to look into it afterwards, call Run themselves. The window
 * commands are replaced by functions that print their request, and the last test calls RunHeadless
 * directly.
 */
#include "host/CommandLine.h"
#include "host/GameHost.h"

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/ReadOnlyFolder.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <CLI/Error.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

// CLI11's exit status for a value that an option's check refused.
constexpr int kRefusedValue = static_cast<int>(CLI::ExitCodes::ValidationError);

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// What a folder holds, file by file; "(none)" for a folder that is not there, "(file)" and its
// bytes for a file in its place.
using Listing = std::map<std::string, std::string>;
// Two listings are equal when the same names hold the same bytes; the map sorts the names, so the
// order in which the folder is walked does not matter. Without withLog, glubbara.log is left out,
// for commands that may add a line to it.
Listing List(const fs::path& folder, bool withLog) {
    Listing listing;
    if (!fs::exists(folder)) {
        // The marker sets a missing folder apart from an empty one, whose listing has no entries.
        // A command that does no more than create its data folder therefore counts as having
        // changed it.
        listing["(none)"] = "";
        return listing;
    }
    if (!fs::is_directory(folder)) {
        listing["(file)"] = ReadFile(folder);
        return listing;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (!withLog && name == "glubbara.log") {
            continue;
        }
        listing[name] = entry.is_regular_file() ? ReadFile(entry.path()) : "(folder)";
    }
    return listing;
}

struct Paths {
    fs::path work;     // scratch: output files go here
    fs::path data;     // the --data-dir of the command
    fs::path content;  // the --content-dir of the command
};

// What the data folder must look like after the command.
enum class After {
    Untouched,  // byte for byte as before, not even a log file added
    SameSave,   // the saved state as before; a log line may have been written
    Any,        // the command was meant to change it
};

struct Row {
    const char* name;
    std::function<void(const Paths&)> prepare;
    std::vector<std::string> args;  // "{data}", "{content}" and "{work}" stand for the paths
    int exit;
    std::vector<std::string> says;  // in what the command printed, out and err together
    After after = After::Untouched;
};

// Shipped content with a config folder of its own, so that a row can break one file of it.
void OwnConfig(const Paths& p) {
    fs::create_directories(p.content / "config");
    for (const auto& entry : fs::directory_iterator(GLUBBARA_CONTENT_DIR)) {
        // config is copied instead of linked because the rows overwrite files in it, and through a
        // link they would overwrite the shipped ones.
        if (entry.path().filename() != "config") {
            fs::create_directory_symlink(entry.path(), p.content / entry.path().filename());
        }
    }
    fs::copy(fs::path(GLUBBARA_CONTENT_DIR) / "config", p.content / "config");
}

std::function<void(const Paths&)> PhysicsConfig(std::string text) {
    return [text](const Paths& p) {
        OwnConfig(p);
        WriteFile(p.content / "config/physics.json", text);
    };
}

std::function<void(const Paths&)> PrefsConfig(std::string text) {
    return [text](const Paths& p) {
        OwnConfig(p);
        // A folder cannot be created where a file stands, so the copied prefs.json goes first.
        fs::remove(p.content / "config/prefs.json");
        if (text == "(folder)") {
            fs::create_directory(p.content / "config/prefs.json");
        } else {
            WriteFile(p.content / "config/prefs.json", text);
        }
    };
}

// One plain and one obscured value, sealed with the shipped key.
void SavedState(const Paths& p) {
    // Opened with the shipped content, not p.content: in rows that also break prefs.json the save
    // still has to be written with a usable key. The rows look for these two values later, as
    // tutoFinish = 1 and mygold = 250.
    auto store = engine::PrefsStore::OpenInFolder(p.data, GLUBBARA_CONTENT_DIR);
    store->SetInt("tutoFinish", 1);
    store->SetObscuredInt("mygold", 250);
}

std::function<void(const Paths&)> Both(std::function<void(const Paths&)> first,
                                       std::function<void(const Paths&)> second) {
    return [first, second](const Paths& p) {
        first(p);
        second(p);
    };
}

// Leaves the data folder unmade, so the rows that use it also check that reading a save that is
// not there creates nothing.
void NoSetUp(const Paths&) {}

constexpr const char* kBroken = "this was a save before the disk went bad";

void DamagedStore(const Paths& p) {
    fs::create_directories(p.data);
    WriteFile(p.data / engine::PrefsStore::kFileName, kBroken);
}

void FolderAsStore(const Paths& p) {
    fs::create_directories(p.data / engine::PrefsStore::kFileName);
}

class BadInputTest : public game::test::GameTestFixture {
protected:
    // No window is opened in these tests. The printed request lets a row check that width, height,
    // seed and file came through the command line as given.
    BadInputTest() {
        // The window's commands only say what they were asked; the host is up when they run.
        window_.play = [](const WindowRequest& r, std::ostream& out) {
            out << "window " << r.width << "x" << r.height << "\n";
            return 0;
        };
        window_.screenshot = [](const WindowRequest& r, std::ostream& out) {
            out << "screenshot " << r.file << " " << r.width << "x" << r.height << " seed "
                << r.seed << "\n";
            return 0;
        };
        window_.profile = [](const WindowRequest& r, std::ostream& out) {
            out << "profile " << r.frames << "\n";
            return 0;
        };
    }

    // Runs the row's command line in folders of its own and checks its status, its words and
    // what it left in the data folder.
    void Check(const Row& row) {
        SCOPED_TRACE(row.name);
        engine::test::TempFolder folder;
        Paths p{folder.Path(), folder / "data", GLUBBARA_CONTENT_DIR};
        // With a prepare function the content path first points into the row's folder. If the
        // function made nothing there, as SavedState or DamagedStore alone do not, the shipped
        // content is used after all; without a function it is used from the start.
        if (row.prepare) {
            p.content = folder / "content";
            row.prepare(p);
            if (!fs::exists(p.content)) {
                p.content = GLUBBARA_CONTENT_DIR;
            }
        }
        Run(row, p);
    }

    // Takes the folders as they are and resets nothing between calls, so rows run in one folder
    // see what earlier ones left. The data folder is listed before and after the command, and
    // row.after is judged by that pair.
    void Run(const Row& row, const Paths& p) {
        std::vector<std::string> args = {"glubbara", "--data-dir", p.data.string(), "--content-dir",
                                         p.content.string()};
        const std::vector<std::pair<std::string, fs::path>> marks = {
            {"{data}", p.data}, {"{content}", p.content}, {"{work}", p.work}};
        // arg is a copy, so the row's own text keeps its marks. "{work}/afile/state.json" becomes
        // the scratch folder's path followed by /afile/state.json; the first occurrence of a mark
        // is replaced and a later one would stay.
        for (std::string arg : row.args) {
            for (const auto& [mark, path] : marks) {
                if (auto at = arg.find(mark); at != std::string::npos) {
                    arg.replace(at, mark.size(), path.string());
                }
            }
            args.push_back(arg);
        }
        // The pointers lead into the strings of args, so they are taken in a second loop, when
        // args has stopped growing; a push_back could move the strings and leave them dangling.
        std::vector<const char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        const Listing before = List(p.data, true);

        std::ostringstream out, err;
        const int status =
            RunCommandLine(static_cast<int>(argv.size()), argv.data(), window_, out, err);

        const std::string printed = out.str() + err.str();
        EXPECT_EQ(status, row.exit) << printed;
        for (const std::string& words : row.says) {
            EXPECT_NE(printed.find(words), std::string::npos) << "no \"" << words << "\" in\n"
                                                              << printed;
        }
        if (row.after == After::Untouched) {
            EXPECT_EQ(List(p.data, true), before);
        } else if (row.after == After::SameSave) {
            // The log is taken out of both listings. Everything else has to match, and as a
            // missing folder is listed as "(none)", the command may not create one here either.
            Listing noLog = before;
            noLog.erase("glubbara.log");
            EXPECT_EQ(List(p.data, false), noLog);
        }
    }

    engine::test::TempFolder scratch_;
    WindowCommands window_;
};

// A config file that cannot be used stops the commands that need it with an error naming it,
// before anything is written; the commands that do not read it still work.
TEST_F(BadInputTest, BrokenConfigFiles) {
    // The first text stops before its two closing braces, so it fails as JSON; the second parses,
    // but layers is a number where an object belongs, so it fails a step later and can name the
    // field.
    const auto malformed = PhysicsConfig(R"({"layers": {"8": "Wall")");
    const auto wrongType = PhysicsConfig(R"({"layers": 5, "ignore": []})");
    const auto keyFolder = PrefsConfig("(folder)");
    // Run and window commands stop with 2 on a bad config file they need. validate reports it,
    // still goes on to the scenes and ends with 1, which is why its rows expect "ok sample" next
    // to the error. The prefs rows show which file matters to them: bad physics does not disturb
    // them, a bad prefs.json does, even for reset, which must then leave the save alone.
    const Row rows[] = {
        {"malformed physics, headless",
         malformed,
         {"--headless", "--scene", "sample"},
         2,
         {"config/physics.json", "malformed JSON"}},
        {"physics of a wrong type, headless",
         wrongType,
         {"--headless", "--scene", "sample"},
         2,
         {"config/physics.json", "field 'layers'"}},
        {"physics of a wrong type, window", wrongType, {}, 2, {"config/physics.json"}},
        {"physics of a wrong type, screenshot",
         wrongType,
         {"screenshot", "{work}/shot.png"},
         2,
         {"config/physics.json"}},
        {"physics of a wrong type, validate",
         wrongType,
         {"validate"},
         1,
         {"config/physics.json", "field 'layers'", "ok sample"}},
        {"malformed physics, prefs list",
         Both(malformed, SavedState),
         {"prefs", "list"},
         0,
         {"tutoFinish = 1", "mygold = 250"}},
        {"physics of a wrong type, prefs set",
         wrongType,
         {"prefs", "set", "mygold", "5"},
         0,
         {"mygold = 5"},
         After::Any},
        {"physics of a wrong type, text",
         wrongType,
         {"--lang", "English", "text", "3"},
         0,
         {"Upgrade"}},
        {"key file a folder, prefs list",
         Both(keyFolder, SavedState),
         {"prefs", "list"},
         2,
         {"config/prefs.json", "not a file"}},
        {"key file a folder, prefs reset",
         Both(keyFolder, SavedState),
         {"prefs", "reset"},
         2,
         {"config/prefs.json", "not a file"}},
        {"key file a folder, headless",
         keyFolder,
         {"--headless", "--scene", "sample"},
         2,
         {"config/prefs.json", "not a file"}},
        {"key file a folder, prefs set",
         keyFolder,
         {"prefs", "set", "mygold", "5", "--obscured"},
         2,
         {"config/prefs.json", "not a file"}},
        {"key file without a key, prefs get",
         Both(PrefsConfig("{}"), SavedState),
         {"prefs", "get", "mygold"},
         2,
         {"config/prefs.json", "obscuredKey"}},
        {"key file a folder, validate",
         keyFolder,
         {"validate"},
         1,
         {"config/prefs.json", "not a file", "ok sample"}},
    };
    for (const Row& row : rows) {
        Check(row);
    }
}

TEST_F(BadInputTest, AContentFolderThatIsNotThere) {
    engine::test::TempFolder folder;
    // Nothing creates "nowhere". Run is called directly, as Check would put the shipped content in
    // place of a missing folder. The rows can share the data folder because each has to leave it
    // as it was, which is not there at all.
    const Paths p{folder.Path(), folder / "data", folder / "nowhere"};
    const Row rows[] = {
        {"prefs list", nullptr, {"prefs", "list"}, 2, {"nowhere", "content folder does not exist"}},
        {"headless", nullptr, {"--headless"}, 2, {"nowhere", "content folder does not exist"}},
        {"validate", nullptr, {"validate"}, 1, {"nowhere", "content folder does not exist"}},
        {"text", nullptr, {"text", "--check"}, 2, {"content folder does not exist"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Run(row, p);
    }
}

// Commands that only read never change the saved state, whatever it is; a store that cannot be
// read is reported, not shown empty. Commands that write keep a damaged store aside first.
TEST_F(BadInputTest, DamagedOrMissingSavedState) {
    // An unreadable save is reported with status 1, where a bad config file gives 2. validate and
    // text pass on a damaged save because they do not need it. A prefs reset differs by what is in
    // the way: a damaged file is kept under another name and the stores are cleared, a folder
    // stops it before anything is cleared.
    const Row rows[] = {
        {"damaged, prefs list",
         DamagedStore,
         {"prefs", "list"},
         1,
         {"cannot read the saved state", "not a readable store", "left as it is"}},
        {"damaged, prefs get",
         DamagedStore,
         {"prefs", "get", "mygold"},
         1,
         {"cannot read the saved state"}},
        {"damaged, validate", DamagedStore, {"validate"}, 0, {"ok sample"}},
        {"damaged, text", DamagedStore, {"text", "--check"}, 0, {"language assets complete"}},
        {"a folder in its place, prefs list",
         FolderAsStore,
         {"prefs", "list"},
         1,
         {"cannot read the saved state", "not a file"}},
        {"a folder in its place, prefs reset",
         FolderAsStore,
         {"prefs", "reset"},
         1,
         {"cannot open the saved state", "nothing was cleared"},
         After::SameSave},
        {"a folder in its place, prefs set",
         FolderAsStore,
         {"prefs", "set", "tutoFinish", "1"},
         1,
         {"cannot be opened for writing"},
         After::SameSave},
        {"a file as the data folder, prefs list",
         [](const Paths& p) { WriteFile(p.data, "not a folder"); },
         {"prefs", "list"},
         1,
         {"cannot read the saved state", "a file, not a folder"}},
        {"none yet, prefs list", NoSetUp, {"prefs", "list"}, 0, {"no saved state"}},
        {"none yet, prefs get", NoSetUp, {"prefs", "get", "mygold"}, 1, {"mygold: not set"}},
        {"empty, prefs list",
         Both(SavedState,
              [](const Paths& p) {
                  // Emptied after use, the store is reported as "no saved values in" its place,
                  // not as the "no saved state" of a folder that has no store.
                  auto store = engine::PrefsStore::OpenInFolder(p.data, GLUBBARA_CONTENT_DIR);
                  ASSERT_TRUE(store->Reset());
              }),
         {"prefs", "list"},
         0,
         {"no saved values in"}},
        {"damaged, prefs reset",
         DamagedStore,
         {"prefs", "reset"},
         0,
         {"kept it as", "prefs.db.broken-1", "cleared both stores"},
         After::Any},
    };
    for (const Row& row : rows) {
        Check(row);
    }
}

// A game that plays keeps a damaged store aside and starts a fresh one; it is never lost.
TEST_F(BadInputTest, APlayingCommandKeepsADamagedStoreAside) {
    engine::test::TempFolder folder;
    Paths p{folder.Path(), folder / "data", GLUBBARA_CONTENT_DIR};
    DamagedStore(p);
    Run({"damaged, headless",
         nullptr,
         {"--headless", "--scene", "sample", "--frames", "5"},
         0,
         {"scene=sample frames=5"},
         After::Any},
        p);
    EXPECT_EQ(ReadFile(p.data / "prefs.db.broken-1"), kBroken);
}

// A folder that cannot be written, with an intact store in it: listed in full; a reset fails,
// says so and clears nothing.
TEST_F(BadInputTest, ASaveInAFolderThatCannotBeWritten) {
    engine::test::TempFolder folder;
    Paths p{folder.Path(), folder / "data", GLUBBARA_CONTENT_DIR};
    SavedState(p);
    engine::test::ReadOnlyFolder readOnly(p.data);
    // Where the account is not bound by permissions, as root is not, the writes would succeed and
    // the rows that expect a failure would not hold.
    if (!readOnly.ok()) {
        GTEST_SKIP() << "cannot make a folder read-only here: " << readOnly.why();
    }
    SCOPED_TRACE("read-only through " + readOnly.how());
    // The rows run in one folder, one after the other, and each has to leave it byte for byte the
    // same. The spaces in the first row also pin the columns of the listing.
    const Row rows[] = {
        {"prefs list",
         nullptr,
         {"prefs", "list"},
         0,
         {"plain     int     tutoFinish = 1", "obscured  int     mygold = 250"}},
        {"prefs get", nullptr, {"prefs", "get", "mygold"}, 0, {"mygold = 250"}},
        {"prefs reset",
         nullptr,
         {"prefs", "reset"},
         1,
         {"prefs reset: cannot open the saved state", "nothing was cleared"}},
        {"prefs set",
         nullptr,
         {"prefs", "set", "mygold", "999999", "--obscured"},
         1,
         {"cannot be opened for writing"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Run(row, p);
    }
}

// Numbers that make no run: refused by the command line, before anything is opened.
TEST_F(BadInputTest, BadNumbersAreRefusedBeforeAnythingIsWritten) {
    auto headless = [](std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless", "--scene", "sample"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Besides plain bad values there are some that test how the number is read: 0x0 is zero though
    // the text is not "0", 1e400 is past the double range near 1.8e308, and 18446744073709551616
    // is 2^64, one more than an unsigned 64-bit number can hold. No row prepares a save, so a
    // refused command that even made the data folder would fail.
    const Row rows[] = {
        {"dt NaN", nullptr, headless({"--dt", "nan"}), kRefusedValue, {"--dt", "not NaN"}},
        {"dt infinite", nullptr, headless({"--dt", "inf"}), kRefusedValue, {"--dt", "finite"}},
        {"dt minus infinite",
         nullptr,
         headless({"--dt", "-inf"}),
         kRefusedValue,
         {"--dt", "finite"}},
        {"dt beyond a double",
         nullptr,
         headless({"--dt", "1e400"}),
         kRefusedValue,
         {"--dt", "out of range"}},
        {"dt zero", nullptr, headless({"--dt", "0"}), kRefusedValue, {"--dt", "greater than 0"}},
        {"dt zero in hexadecimal",
         nullptr,
         headless({"--dt", "0x0"}),
         kRefusedValue,
         {"--dt", "greater than 0"}},
        {"dt negative",
         nullptr,
         headless({"--dt", "-0.02"}),
         kRefusedValue,
         {"--dt", "greater than 0"}},
        {"dt too long", nullptr, headless({"--dt", "3601"}), kRefusedValue, {"--dt", "at most"}},
        {"frames zero",
         nullptr,
         headless({"--frames", "0"}),
         kRefusedValue,
         {"--frames", "greater than 0"}},
        {"frames negative",
         nullptr,
         headless({"--frames", "-5"}),
         kRefusedValue,
         {"--frames", "greater than 0"}},
        {"frames NaN", nullptr, headless({"--frames", "nan"}), kRefusedValue, {"--frames"}},
        {"fps zero", nullptr, headless({"--fps", "0"}), kRefusedValue, {"--fps", "30 or 60"}},
        {"fps NaN", nullptr, headless({"--fps", "nan"}), kRefusedValue, {"--fps", "30 or 60"}},
        {"seed negative",
         nullptr,
         headless({"--seed", "-1"}),
         kRefusedValue,
         {"--seed", "whole number"}},
        {"seed too large",
         nullptr,
         headless({"--seed", "18446744073709551616"}),
         kRefusedValue,
         {"--seed", "whole number"}},
        {"width zero",
         nullptr,
         {"--width", "0", "screenshot", "{work}/shot.png"},
         kRefusedValue,
         {"--width", "greater than 0"}},
        {"height negative",
         nullptr,
         {"--height", "-720", "screenshot", "{work}/shot.png"},
         kRefusedValue,
         {"--height", "greater than 0"}},
        {"width too large",
         nullptr,
         {"--width", "100000", "screenshot", "{work}/shot.png"},
         kRefusedValue,
         {"--width", "at most 8192"}},
        {"window of NaN width", nullptr, {"--width", "nan"}, kRefusedValue, {"--width", "NaN"}},
        {"profile of no frames",
         nullptr,
         {"--profile", "--frames", "0"},
         kRefusedValue,
         {"--frames"}},
    };
    for (const Row& row : rows) {
        Check(row);
    }
}

// Files to write that cannot be, and arguments that do not go together: refused before the run.
TEST_F(BadInputTest, OutputFilesAndArgumentsThatCannotBeUsed) {
    // A path that runs through afile cannot be made, as a file has no folders in it.
    auto fileInTheWay = [](const Paths& p) { WriteFile(p.work / "afile", "not a folder"); };
    // An output path that cannot be used ends with 1, arguments that do not fit together or are
    // out of range end with 2. The table's entries run from 0 to 147, so 148 and -1 are its
    // nearest neighbours outside, and 147 itself is tried among the good rows below.
    const Row rows[] = {
        {"state to a folder",
         nullptr,
         {"--headless", "--scene", "sample", "--state-out", "{work}"},
         1,
         {"is a folder"}},
        {"state under a file",
         fileInTheWay,
         {"--headless", "--scene", "sample", "--state-out", "{work}/afile/state.json"},
         1,
         {"cannot make the folder"}},
        {"screenshot to a folder", nullptr, {"screenshot", "{work}"}, 1, {"is a folder"}},
        {"text beyond the table", nullptr, {"text", "148"}, 2, {"outside the table", "0 to 147"}},
        {"text before the table", nullptr, {"text", "-1"}, 2, {"outside the table"}},
        {"text of nothing", nullptr, {"text"}, 2, {"an entry number or --check"}},
        {"text of both", nullptr, {"text", "3", "--check"}, 2, {"an entry number or --check"}},
        {"prefs list of a key", nullptr, {"prefs", "list", "mygold"}, 2, {"takes no KEY"}},
        {"prefs reset of a key", nullptr, {"prefs", "reset", "mygold"}, 2, {"takes no KEY"}},
        {"prefs get of no key", nullptr, {"prefs", "get"}, 2, {"needs a KEY"}},
        {"prefs list with a value", nullptr, {"prefs", "list", "k", "v"}, 2, {"prefs set only"}},
    };
    for (const Row& row : rows) {
        Check(row);
    }
    // The same lines with what is wrong put right do run.
    const Row fine[] = {
        {"state to a new folder",
         nullptr,
         {"--headless", "--scene", "sample", "--frames", "3", "--state-out",
          "{work}/new/state.json"},
         0,
         {"scene=sample frames=3"},
         After::Any},
        {"screenshot",
         nullptr,
         {"--width", "640", "--height", "360", "--seed", "7", "screenshot", "{work}/shot.png"},
         0,
         {"screenshot", "shot.png 640x360 seed 7"},
         After::Any},
        {"window", nullptr, {"--width", "8192"}, 0, {"window 8192x720"}, After::Any},
        {"text", nullptr, {"--lang", "English", "text", "147"}, 0, {}},
    };
    // Without these rows the refusals before them would also pass if the commands refused
    // everything. They include the largest allowed width, 8192, a limit that the refused 100000
    // lies beyond; the 720 next to it is the height when none is given.
    for (const Row& row : fine) {
        Check(row);
    }
}

// The run refuses the same numbers when a caller hands them over in the options.
TEST_F(BadInputTest, TheRunRefusesBadNumbersInItsOptionsToo) {
    struct Case {
        const char* name;
        std::function<void(HostOptions&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"dt NaN", [](HostOptions& o) { o.dt = std::nan(""); }, "--dt must be a number"},
        {"dt infinite", [](HostOptions& o) { o.dt = HUGE_VAL; }, "--dt must be finite"},
        {"dt zero", [](HostOptions& o) { o.dt = 0.0; }, "--dt must be greater than 0"},
        {"frames zero", [](HostOptions& o) { o.frames = 0; }, "--frames must be greater than 0"},
        {"fps 45", [](HostOptions& o) { o.fps = 45; }, "--fps must be 30 or 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostOptions options;
        options.dataDir = (scratch_ / "data").string();
        options.contentDir = GLUBBARA_CONTENT_DIR;
        options.scene = "sample";
        options.stateOut = (scratch_ / "state.json").string();
        c.spoil(options);
        std::ostringstream out, err;
        // Called directly, the run has no command-line parser in front of it, so the refusal has
        // its own status, 2, and not kRefusedValue.
        EXPECT_EQ(RunHeadless(options, out, err), 2);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
        // The cases share scratch_, which works because none of them may create anything; a case
        // that did would make the later ones fail here too.
        EXPECT_FALSE(fs::exists(scratch_ / "data"));
        EXPECT_FALSE(fs::exists(scratch_ / "state.json"));
    }
}

}  // namespace
}  // namespace host
