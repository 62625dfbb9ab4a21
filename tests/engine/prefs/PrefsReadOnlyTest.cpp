#include "engine/prefs/PrefsStore.h"

#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/engine/prefs/ReadOnlyFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>

namespace engine {
namespace {

using test::LogCapture;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using FileState = PrefsStore::FileState;
using Access = PrefsStore::Access;

constexpr const char* kSecret = "read-only-test-secret";

// Every name in the folder with its bytes (folders as "<folder>"), to see that nothing changed.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        contents[entry.path().filename().string()] =
            entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
    }
    return contents;
}

// A store with one value of each store, closed cleanly: no journal beside it.
void WriteStore(const std::filesystem::path& file) {
    PrefsStore store(file, kSecret);
    store.SetInt("tutoFinish", 1);
    store.SetObscuredInt("mygold", 250);
}

const std::vector<PrefsEntry> kWritten = {{"plain", "tutoFinish", "int", "1", false},
                                          {"obscured", "mygold", "int", "250", false}};

class PrefsReadOnlyTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_ / PrefsStore::kFileName; }

    TempFolder folder_;
    LogCapture log_;
};

// Whatever is in the folder, opening read-only creates, moves and changes nothing, and says
// what it found.
TEST_F(PrefsReadOnlyTest, OpeningChangesNothingOnDiskAndSaysWhatItFound) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> prepare;
        FileState state;
        const char* problem;  // part of Problem(); "" for none
        std::vector<PrefsEntry> listed;
    };
    const Case cases[] = {
        {"no file", [](const auto&) {}, FileState::Missing, "", {}},
        {"an empty file",
         [](const auto& file) { WriteBytes(file, ""); },
         FileState::Missing,
         "",
         {}},
        {"an intact store", WriteStore, FileState::Opened, "", kWritten},
        {"a text file",
         [](const auto& file) { WriteBytes(file, "{\"mygold\": 999999}\n"); },
         FileState::Unusable,
         "not a readable store",
         {}},
        {"a store cut short",
         [](const auto& file) {
             WriteStore(file);
             WriteBytes(file, ReadBytes(file).substr(0, 60));
         },
         FileState::Unusable,
         "not a readable store",
         {}},
        {"another program's database",
         [](const auto& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.string().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE plain (name TEXT, score REAL)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         },
         FileState::Unusable,
         "not a readable store",
         {}},
        {"a folder in its place",
         [](const auto& file) { std::filesystem::create_directory(file); },
         FileState::Unusable,
         "not a file",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const auto file = data / PrefsStore::kFileName;
        c.prepare(file);
        const auto before = Contents(data.Path());

        {
            PrefsStore store(file, kSecret, Access::ReadOnly);
            EXPECT_EQ(store.State(), c.state);
            EXPECT_NE(store.Problem().find(c.problem), std::string::npos) << store.Problem();
            EXPECT_EQ(store.Problem().empty(), *c.problem == '\0') << store.Problem();
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_TRUE(store.KeptAside().empty());
            EXPECT_EQ(store.List(), c.listed);
            EXPECT_EQ(Contents(data.Path()), before);
        }
        EXPECT_EQ(Contents(data.Path()), before);
    }
}

// A set on a store opened read-only fails (and says so) instead of reaching the file.
TEST_F(PrefsReadOnlyTest, SetsAndResetLeaveTheFileAsItWas) {
    WriteStore(File());
    const auto before = Contents(folder_.Path());
    PrefsStore store(File(), kSecret, Access::ReadOnly);
    store.SetInt("tutoFinish", 7);
    store.SetObscuredInt("mygold", 999999);
    EXPECT_FALSE(store.Reset());
    EXPECT_EQ(store.List(), kWritten);
    EXPECT_EQ(Contents(folder_.Path()), before);
    EXPECT_GE(log_.Count("prefs: could not"), 3) << log_.Lines().size();
}

// The latest values of a running (or killed) game are in the journal beside the file, not yet
// in the file: they must be read too.
TEST_F(PrefsReadOnlyTest, ValuesStillInTheJournalOfARunningGameAreRead) {
    PrefsStore game(File(), kSecret);
    game.SetInt("tutoFinish", 1);
    game.SetObscuredInt("mygold", 250);
    ASSERT_TRUE(std::filesystem::exists(folder_ / "prefs.db-wal"));

    PrefsStore shown(File(), kSecret, Access::ReadOnly);
    ASSERT_EQ(shown.State(), FileState::Opened) << shown.Problem();
    EXPECT_EQ(shown.List(), kWritten);
    game.SetInt("tutoFinish", 2);
    EXPECT_EQ(shown.GetInt("tutoFinish"), 2);
}

// A folder the player cannot write (a read-only medium, another user's folder): the store is
// listed as it is; a writing open cannot use it, keeps nothing aside and changes nothing.
TEST_F(PrefsReadOnlyTest, AStoreInAFolderThatCannotBeWrittenIsReadNotReplaced) {
    WriteStore(File());
    const auto before = Contents(folder_.Path());
    test::ReadOnlyFolder readOnly(folder_.Path());
    if (!readOnly.ok()) {
        GTEST_SKIP() << "cannot make a folder read-only here: " << readOnly.why();
    }
    SCOPED_TRACE("read-only through " + readOnly.how());
    {
        PrefsStore shown(File(), kSecret, Access::ReadOnly);
        ASSERT_EQ(shown.State(), FileState::Opened) << shown.Problem();
        EXPECT_EQ(shown.List(), kWritten);
    }
    {
        PrefsStore writing(File(), kSecret);
        EXPECT_EQ(writing.State(), FileState::Unusable);
        EXPECT_FALSE(writing.IsPersistent());
        EXPECT_FALSE(writing.Problem().empty());
        EXPECT_TRUE(writing.KeptAside().empty());
    }
    EXPECT_EQ(Contents(folder_.Path()), before);
}

// Another process (the game) holds the write lock: the reset gives up after the busy wait,
// reports it, and every value is still there.
TEST_F(PrefsReadOnlyTest, AResetThatCannotWriteFailsAndClearsNothing) {
    PrefsStore store(File(), kSecret);
    store.SetInt("tutoFinish", 1);
    store.SetObscuredInt("mygold", 250);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.Reset());
    EXPECT_EQ(log_.Count("prefs: could not reset"), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(store.List(), kWritten);
    EXPECT_EQ(PrefsStore(File(), kSecret, Access::ReadOnly).List(), kWritten);
    EXPECT_TRUE(store.Reset());
    EXPECT_TRUE(store.List().empty());
}

}  // namespace
}  // namespace engine
