/*
 * Checks what a writing open does when the path holds something other than a usable store. Bytes
 * that cannot be read as one end up under a numbered .broken name and a fresh store takes their
 * place, an empty file is used as it is, and a folder in the way leaves the store working in
 * memory. The recovery happens in the PrefsStore constructor, so each test prepares the disk
 * first, then constructs the store and looks at the files, the log and the values.
 */
#include "engine/prefs/PrefsStore.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

namespace engine {
namespace {

using test::LogCapture;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

constexpr const char* kSecret = "recovery-test-secret";

// Appends to the file name itself, so prefs.db becomes prefs.db.broken-1; the / operator would add
// a folder level instead.
std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// The bytes of a real store with a few values, closed cleanly (so without a journal).
std::string GoodStoreBytes(const std::filesystem::path& scratch) {
    {
        PrefsStore store(scratch, kSecret);
        // 200 values of 100 bytes are at least 20000 bytes, enough to spread over several
        // 4096-byte pages for the cuts made below.
        for (int i = 0; i < 200; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    return ReadBytes(scratch);
}

std::string RandomBytes(std::size_t size) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

std::string ForeignDatabase(const std::filesystem::path& scratch) {
    // An SQLite file, but another program's: a "plain" table of a different shape.
    sqlite3* db = nullptr;
    sqlite3_open(scratch.string().c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE plain (name TEXT, score REAL); INSERT INTO plain VALUES ('a', 1)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(scratch);
}

class PrefsRecoveryTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_ / PrefsStore::kFileName; }

    TempFolder folder_;
    LogCapture log_;
};

TEST_F(PrefsRecoveryTest, AFileThatIsNotAStoreIsKeptAsideAndAFreshOneStarted) {
    const std::string good = GoodStoreBytes(folder_ / "good.db");
    // The damaged-page case swaps out bytes 4096 to 8191 and keeps the rest, so the file must run
    // well past 8192; substr(8192) throws on a shorter one.
    ASSERT_GT(good.size(), 3 * 4096u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"random bytes", RandomBytes(8192)},
        {"a text file", "{\"mygold\": 999999}\n"},
        {"a header cut short", good.substr(0, 60)},
        {"a store cut to its first page", good.substr(0, 4096)},
        {"a store with a damaged page",
         good.substr(0, 4096) + RandomBytes(4096) + good.substr(8192)},
        {"another program's database", ForeignDatabase(folder_ / "foreign.db")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the file set aside gets the number 1 each time.
        TempFolder data;
        const auto file = data / PrefsStore::kFileName;
        WriteBytes(file, c.bytes);
        // All cases share one log, and the check below expects exactly one line from this open.
        log_.Clear();

        PrefsStore store(file, kSecret);

        const auto aside = WithSuffix(file, ".broken-1");
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.State(), PrefsStore::FileState::Opened);
        EXPECT_EQ(store.KeptAside(), aside);
        EXPECT_TRUE(test::FileHolds(aside, c.bytes));
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_EQ(log_.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log_.Lines()[0].text.find(aside.string()), std::string::npos)
            << log_.Lines()[0].text;

        store.SetInt("tutoFinish", 1);
        EXPECT_EQ(store.GetInt("tutoFinish"), 1);
        // Only the value just set is listed: none of the 200 keys in the cut or damaged stores was
        // carried over.
        EXPECT_EQ(store.List().size(), 1u);
    }
}

TEST_F(PrefsRecoveryTest, AnotherBrokenFileNeverOverwritesOneKeptBefore) {
    WriteBytes(File(), "first broken file");
    // The temporary store sets the broken file aside, writes a value and closes again within this
    // statement, so the file can be removed below.
    PrefsStore(File(), kSecret).SetInt("a", 1);
    EXPECT_TRUE(test::FileHolds(WithSuffix(File(), ".broken-1"), "first broken file"));

    // Its journal goes along with it: left beside a fresh file it would be replayed into it.
    std::filesystem::remove(File());
    WriteBytes(File(), "second broken file");
    WriteBytes(WithSuffix(File(), "-wal"), "its journal");
    WriteBytes(WithSuffix(File(), "-shm"), "its index");
    PrefsStore store(File(), kSecret);
    EXPECT_TRUE(test::FileHolds(WithSuffix(File(), ".broken-1"), "first broken file"));
    // Number 1 is taken, so this file gets 2, and its journal follows under the same number.
    EXPECT_TRUE(test::FileHolds(WithSuffix(File(), ".broken-2"), "second broken file"));
    EXPECT_TRUE(test::FileHolds(WithSuffix(File(), ".broken-2-wal"), "its journal"));
    // The value 1 was in the store removed above, so the fresh one must answer with the default.
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_TRUE(store.IsPersistent());
}

TEST_F(PrefsRecoveryTest, AnEmptyFileIsAFreshStoreAndNothingIsSetAside) {
    // Zero bytes hold nothing to preserve, so this counts as a new store and logs no warning.
    WriteBytes(File(), "");
    PrefsStore store(File(), kSecret);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(File(), ".broken-1")));
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefsRecoveryTest, AnUnusablePathFallsBackToMemoryAndTouchesNothing) {
    // A folder where the file should be: nothing to keep aside, nothing to overwrite.
    std::filesystem::create_directory(File());
    PrefsStore store(File(), kSecret);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.State(), PrefsStore::FileState::Unusable);
    EXPECT_NE(store.Problem().find("unable to open"), std::string::npos) << store.Problem();
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(File(), ".broken-1")));
    EXPECT_EQ(log_.Count(File().string()), 1);

    // Values still work for as long as this object lives, though none reach the disk.
    store.SetObscuredInt("mygold", 10);
    EXPECT_EQ(store.GetObscuredInt("mygold"), 10);
}

}  // namespace
}  // namespace engine
