/*
 * Exercises the runs kept in the preferences store: saving, replacing, listing, deleting and
 * clearing them, and adding them to an older file. Two tests write through one PrefsStore, let its
 * block end, and read through another, so that the values checked come from the file and not from
 * the object that wrote them. The other two stay within a single store.
 */
#include "engine/prefs/PrefsStore.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;

constexpr const char* kSecret = "run-test-secret";
// Must match the secret sealed-store.db was written with, or its obscured values fail to verify
// and read as the caller's default.
constexpr const char* kFixtureSecret = "fixture-secret-not-a-real-key";

// The fourth and fifth fields are the same for every run made here, so a comparison turns on the
// four arguments.
StoredRun MakeRun(int level, std::string kind, std::int64_t timeMs, std::string data) {
    return {level, std::move(kind), timeMs, 1798156800, "content-a", std::move(data)};
}

// GoogleTest builds this fixture anew for each test. File() only names a path, so a test that
// needs existing content copies it there first.
class StoredRunTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_ / PrefsStore::kFileName; }

    TempFolder folder_;
    LogCapture log_;
};

TEST_F(StoredRunTest, RunsAreKeptPerLevelAndKindAndReplacedWhole) {
    // Bytes a text column would cut short: a zero inside and every byte value.
    std::string bytes(256, '\0');
    // The counter is an int because an unsigned char would wrap after 255 and the loop would never
    // end.
    for (int i = 0; i < 256; ++i) {
        bytes[i] = static_cast<char>(i);
    }
    {
        // Level and kind together identify a run. The fourth SetRun repeats level 1 "best", so it
        // replaces the first, while "imported" and level 2 stand apart.
        PrefsStore store(File(), kSecret);
        EXPECT_FALSE(store.GetRun(1, "best"));
        ASSERT_TRUE(store.SetRun(MakeRun(1, "best", 18670, bytes)));
        ASSERT_TRUE(store.SetRun(MakeRun(1, "imported", 17000, "other")));
        ASSERT_TRUE(store.SetRun(MakeRun(2, "best", 26970, "two")));
        ASSERT_TRUE(store.SetRun(MakeRun(1, "best", 18000, "faster")));
    }
    PrefsStore reopened(File(), kSecret);
    EXPECT_EQ(reopened.GetRun(1, "best"), MakeRun(1, "best", 18000, "faster"));
    EXPECT_EQ(reopened.GetRun(1, "imported"), MakeRun(1, "imported", 17000, "other"));
    // The 256 bytes were replaced by "faster" above, so they are stored again under level 3 to be
    // read back.
    ASSERT_TRUE(reopened.SetRun(MakeRun(3, "best", 1, bytes)));
    EXPECT_EQ(reopened.GetRun(3, "best")->data, bytes);

    // The four runs come back by level and then kind: 1 "best", 1 "imported", 2 "best", 3 "best".
    std::vector<StoredRun> all = reopened.ListRuns();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].kind, "best");
    EXPECT_EQ(all[1].kind, "imported");
    EXPECT_EQ(all[2].level, 2);

    EXPECT_TRUE(reopened.DeleteRun(1, "imported"));
    EXPECT_FALSE(reopened.GetRun(1, "imported"));
    // The preference lists do not show runs.
    EXPECT_TRUE(reopened.List().empty());
}

TEST_F(StoredRunTest, ResetClearsTheRunsWithBothStores) {
    PrefsStore store(File(), kSecret);
    store.SetInt("tutoFinish", 1);
    ASSERT_TRUE(store.SetRun(MakeRun(1, "best", 18670, "x")));
    ASSERT_TRUE(store.Reset());
    EXPECT_FALSE(store.GetRun(1, "best"));
    EXPECT_TRUE(store.ListRuns().empty());
}

// Opens the same file three times: read-only, for writing, then read-only again to see that the
// new run and the old values are both in it.
TEST_F(StoredRunTest, AStoreFromBeforeRunsGainsTheTableWhenOpenedToWrite) {
    std::filesystem::copy_file(std::filesystem::path(GLUBBARA_PREFS_FIXTURES) / "sealed-store.db",
                               File());
    {
        // Read-only, the old file is left as it is: no runs, and nothing can be added.
        PrefsStore look(File(), kFixtureSecret, PrefsStore::Access::ReadOnly);
        EXPECT_EQ(look.State(), PrefsStore::FileState::Opened);
        EXPECT_EQ(look.GetObscuredInt("mygold", 200), 5000);
        EXPECT_TRUE(look.ListRuns().empty());
        EXPECT_FALSE(look.SetRun(MakeRun(1, "best", 1, "x")));
    }
    // The closing check for an empty log is meant for the later opens, so anything logged around
    // the refused write is dropped here.
    log_.Clear();
    {
        PrefsStore store(File(), kFixtureSecret);
        EXPECT_EQ(store.GetObscuredInt("mygold", 200), 5000);
        ASSERT_TRUE(store.SetRun(MakeRun(1, "best", 41500, "run")));
    }
    PrefsStore look(File(), kFixtureSecret, PrefsStore::Access::ReadOnly);
    EXPECT_EQ(look.GetRun(1, "best"), MakeRun(1, "best", 41500, "run"));
    EXPECT_EQ(look.GetFloat("best_record1"), 41.5f);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(StoredRunTest, AnInMemoryStoreKeepsRuns) {
    std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    ASSERT_TRUE(store->SetRun(MakeRun(5, "best", 60000, "m")));
    EXPECT_EQ(store->GetRun(5, "best")->timeMs, 60000);
}

}  // namespace
}  // namespace engine
