/*
 * Checks how PrefsStore keeps obscured integers in its SQLite file. Values are written through the
 * store, the file is then changed directly with SQL or reopened with another secret, and the store
 * is read again. A row that no longer verifies must read as the caller's default, be logged once
 * and be listed as tampered, while other rows keep their values. Each test has its own temporary
 * folder and log capture.
 */
#include "engine/prefs/PrefsStore.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

namespace engine {
namespace {

using test::EditWithSqlite;
using test::FlipTagByte;
using test::LogCapture;
using test::TempFolder;

constexpr const char* kSecret = "obscured-test-secret";

class ObscuredStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_ / PrefsStore::kFileName; }

    TempFolder folder_;
    LogCapture log_;
};

TEST_F(ObscuredStoreTest, RoundTripsThroughTheFileWithoutShowingTheValue) {
    {
        PrefsStore store(File(), kSecret);
        for (int value : {0, 1, -1, 200, INT_MAX, INT_MIN}) {
            store.SetObscuredInt("mygold", value);
            // The default 5 is not among the values tried, so falling back to it would be noticed.
            EXPECT_EQ(store.GetObscuredInt("mygold", 5), value);
        }
        store.SetObscuredInt("mydiamond", 1234567);
    }
    PrefsStore store(File(), kSecret);
    // INT_MIN was the last value the loop wrote, and it has to survive closing and reopening the
    // file.
    EXPECT_EQ(store.GetObscuredInt("mygold", 200), INT_MIN);
    EXPECT_EQ(store.GetObscuredInt("mydiamond", 10), 1234567);
    // A key that was never written gives its default without a log line, unlike a damaged one.
    EXPECT_EQ(store.GetObscuredInt("mylife", 20), 20);
    EXPECT_TRUE(log_.Lines().empty());

    // The row does not hold the value as it is.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // Counts rows whose stored number equals the real value; a row kept unmasked would make this
    // 1.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM obscured WHERE masked = 1234567", -1,
                                 &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), 0);
    sqlite3_finalize(query);
    sqlite3_close(db);
}

// `sql` runs directly on the database file, without going through the store.
struct TamperCase {
    const char* name;
    const char* sql;
};

// Nonce, masked value and tag are each altered alone. The modulo keeps the edited value within 32
// bits, so its range cannot give it away, whereas -5 lies outside that range. In the last row the
// three parts still belong together, but under another key.
const TamperCase kTamperCases[] = {
    {"value edited", "UPDATE obscured SET masked = (masked + 1) % 4294967296 WHERE key = 'mygold'"},
    {"nonce edited", "UPDATE obscured SET nonce = nonce + 1 WHERE key = 'mygold'"},
    {"tag zeroed", "UPDATE obscured SET tag = zeroblob(32) WHERE key = 'mygold'"},
    {"tag cut short", "UPDATE obscured SET tag = x'00' WHERE key = 'mygold'"},
    {"masked out of range", "UPDATE obscured SET masked = -5 WHERE key = 'mygold'"},
    {"row of another key copied in",
     "UPDATE obscured SET (nonce, masked, tag) = (SELECT nonce, masked, tag FROM obscured "
     "WHERE key = 'mydiamond') WHERE key = 'mygold'"},
};

TEST_F(ObscuredStoreTest, AnEditedValueReadsAsItsDefaultWithOneLogLine) {
    int index = 0;
    for (const TamperCase& c : kTamperCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, case0.db and so on, so no damaged row carries over to the
        // next.
        const auto file = folder_ / ("case" + std::to_string(index++) + ".db");
        log_.Clear();
        PrefsStore store(file, kSecret);
        store.SetObscuredInt("mygold", 5000);
        store.SetObscuredInt("mydiamond", 99);

        // The store stays open during the edit, so the next read must notice a change in the file
        // and not answer with the 5000 it wrote.
        EditWithSqlite(file, c.sql);

        EXPECT_EQ(store.GetObscuredInt("mygold", 200), 200);
        EXPECT_EQ(store.GetObscuredInt("mygold", 200), 200);  // read again: no second line
        // Has to hold before Lines()[0] is read, hence ASSERT.
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_NE(log_.Lines()[0].text.find("\"mygold\""), std::string::npos)
            << log_.Lines()[0].text;
        // The neighbouring row is still good, even when its contents were copied over the other
        // key.
        EXPECT_EQ(store.GetObscuredInt("mydiamond", 10), 99);

        std::vector<PrefsEntry> found = store.Find("mygold");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(found[0].tampered);
        // A tampered entry is still listed, but with an empty value in place of a number that
        // cannot be relied on.
        EXPECT_EQ(found[0].value, "");

        // Writing the key again makes it good, and a later edit is reported afresh.
        store.SetObscuredInt("mygold", 300);
        EXPECT_EQ(store.GetObscuredInt("mygold", 200), 300);
        EXPECT_FALSE(store.Find("mygold")[0].tampered);
        EditWithSqlite(file, c.sql);
        EXPECT_EQ(store.GetObscuredInt("mygold", 200), 200);
        // One line from before the rewrite and one after it; the Find calls in between added none
        // for this key.
        EXPECT_EQ(log_.Count("\"mygold\""), 2);
    }
}

TEST_F(ObscuredStoreTest, AChangeInAnyByteOfTheTagReadsAsTheDefault) {
    struct ByteCase {
        const char* name;
        std::size_t index;
    };
    // The tag has 32 bytes, so index 31 is the last one.
    for (const ByteCase& c : {ByteCase{"first", 0}, ByteCase{"middle", 16}, ByteCase{"last", 31}}) {
        SCOPED_TRACE(c.name);
        const auto file = folder_ / (std::string(c.name) + ".db");
        log_.Clear();
        PrefsStore store(file, kSecret);
        store.SetObscuredInt("mygold", 5000);
        store.SetObscuredInt("mydiamond", 99);

        FlipTagByte(file, "mygold", c.index);

        EXPECT_EQ(store.GetObscuredInt("mygold", 200), 200);
        EXPECT_EQ(log_.Count("\"mygold\""), 1);
        EXPECT_EQ(store.GetObscuredInt("mydiamond", 10), 99);
        ASSERT_EQ(store.Find("mygold").size(), 1u);
        EXPECT_TRUE(store.Find("mygold")[0].tampered);
    }
}

TEST_F(ObscuredStoreTest, AnotherSecretReadsDefaultsButPlainValuesStay) {
    {
        PrefsStore store(File(), kSecret);
        store.SetObscuredInt("mygold", 5000);
        store.SetObscuredInt("nbrShield", 9);
        store.SetInt("tutoFinish", 1);
    }
    // The first store is closed by now, and this one opens the same file with a secret that cannot
    // verify its obscured rows.
    PrefsStore store(File(), "some-other-secret");
    EXPECT_EQ(store.GetObscuredInt("mygold", 200), 200);
    EXPECT_EQ(store.GetObscuredInt("nbrShield", 3), 3);
    EXPECT_EQ(store.GetInt("tutoFinish"), 1);
    // The once-only rule applies per key, so each of the two unreadable keys has its own line.
    EXPECT_EQ(log_.Count("\"mygold\""), 1);
    EXPECT_EQ(log_.Count("\"nbrShield\""), 1);
    for (const PrefsEntry& entry : store.List()) {
        // The flag must match the kind of row exactly: set on both obscured entries and clear on
        // the plain integer.
        EXPECT_EQ(entry.tampered, entry.store == "obscured") << entry.key;
    }
}

}  // namespace
}  // namespace engine
