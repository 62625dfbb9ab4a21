/*
 * Exercises PrefsStore directly, mostly against a file in a temporary folder: round trips,
 * defaults, deletion, listing, reset, saving and the in-memory variant. To prove that a value
 * reached the disk, a test closes the store and opens the file again with the same secret, or
 * opens a copy of it. Plain and obscured values live apart: a plain key holds one value of one
 * type, HasKey and DeleteAll see only the plain side, and Reset clears both.
 */
#include "engine/prefs/PrefsStore.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;

constexpr const char* kSecret = "store-test-secret";

class PrefsStoreTest : public ::testing::Test {
protected:
    // Each call opens the same file with the same secret, so a second call after the first store
    // has closed shows what was really written.
    std::unique_ptr<PrefsStore> Open() {
        return std::make_unique<PrefsStore>(folder_ / PrefsStore::kFileName, kSecret);
    }

    TempFolder folder_;
    LogCapture log_;
};

// Keys come from outside (the CLI, content), so they must be plain data to SQL too.
const std::string kOddKeys[] = {
    "",
    "level_12_0",
    "'; DROP TABLE plain; --",
    "clé_ü_日本",
    std::string("nul\0inside", 10),
    std::string(2000, 'k'),
};

TEST_F(PrefsStoreTest, EveryTypeRoundTripsThroughTheFile) {
    const int ints[] = {0, 1, -1, 200, INT_MAX, INT_MIN};
    const float floats[] = {0.0f,
                            -1.0f,
                            0.1f,
                            17.25f,
                            1e30f,
                            -1e-40f /* denormal */,
                            std::numeric_limits<float>::infinity()};
    // The text that looks like a number must come back as text. The explicit length of 3 keeps the
    // nul and the b, which a plain literal would lose.
    const std::string strings[] = {"",
                                   "Render_Base_Skin",
                                   "-8585000000000000000",
                                   "héllo wörld ✓",
                                   std::string("a\0b", 3),
                                   std::string(10000, 'x')};
    {
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            store->SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            store->SetFloat("float" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < std::size(strings); ++i) {
            store->SetString("string" + std::to_string(i), strings[i]);
        }
        for (std::size_t i = 0; i < std::size(kOddKeys); ++i) {
            // Each odd key gets its own number, 100 for the empty key and 101 for the next, so two
            // keys that ran together, say by stopping at the nul, would show up as a wrong value.
            store->SetInt(kOddKeys[i], static_cast<int>(i) + 100);
        }
    }
    auto store = Open();
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        // The default 12345 is not among the stored ints, so a lost value cannot pass for one that
        // was read.
        EXPECT_EQ(store->GetInt("int" + std::to_string(i), 12345), ints[i]);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Compared for exact equality, without a tolerance: 0.1f, the denormal and infinity must
        // come back as the very same float.
        EXPECT_EQ(store->GetFloat("float" + std::to_string(i), 12345.0f), floats[i]);
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(store->GetString("string" + std::to_string(i), "default"), strings[i]);
    }
    for (std::size_t i = 0; i < std::size(kOddKeys); ++i) {
        EXPECT_EQ(store->GetInt(kOddKeys[i], -5), static_cast<int>(i) + 100) << "key #" << i;
    }
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefsStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("best_record3"), 0);
    EXPECT_EQ(store->GetInt("card_a", -1), -1);
    EXPECT_EQ(store->GetFloat("best_record3", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("skins_selected", "Render_Base_Skin"), "Render_Base_Skin");
    EXPECT_EQ(store->GetString("lifeValue"), "");

    store->SetFloat("best_record3", 41.5f);
    // Reads do not convert: 41.5 is neither cut to 41 for GetInt nor printed for GetString, and
    // the caller's default comes back instead.
    EXPECT_EQ(store->GetInt("best_record3", -7), -7);
    EXPECT_EQ(store->GetString("best_record3", "none"), "none");

    // A set of another type replaces the value rather than sitting beside it.
    store->SetString("best_record3", "41.5");
    // Nor is text parsed, even when it spells a valid float.
    EXPECT_EQ(store->GetFloat("best_record3", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("best_record3"), "41.5");
    store->SetInt("best_record3", 3);
    EXPECT_EQ(store->GetString("best_record3", "none"), "none");
    EXPECT_EQ(store->GetInt("best_record3"), 3);
    // After a float, a string and an int were set under this key, a single entry is left, with the
    // type of the last set.
    ASSERT_EQ(store->Find("best_record3").size(), 1u);
    EXPECT_EQ(store->Find("best_record3")[0].type, "int");
}

TEST_F(PrefsStoreTest, AStoredIntWiderThanAnIntReadsAsTheDefault) {
    struct WideCase {
        const char* stored;  // as SQL writes it straight into the file
        int expected;        // what GetInt("mygold", -7) reads
    };
    // 2^32 + 5 is there because a plain truncation would read it as 5.
    const WideCase cases[] = {
        {"2147483647", INT_MAX},      {"-2147483648", INT_MIN}, {"2147483648", -7},
        {"-2147483649", -7},          {"4294967301", -7},       {"9223372036854775807", -7},
        {"-9223372036854775808", -7},
    };
    auto store = Open();
    // A neighbour that must still read 1 once all the wide values have come and gone.
    store->SetInt("other", 1);
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removes the row of the case before, so the INSERT below adds the only one under this
        // key.
        store->DeleteKey("mygold");
        // SetInt cannot produce numbers beyond an int, so SQL puts them into the file while the
        // store stays open. The reads below must therefore see the file as it is now.
        test::EditWithSqlite(
            folder_ / PrefsStore::kFileName,
            std::string("INSERT INTO plain (key, value) VALUES ('mygold', ") + c.stored + ")");
        EXPECT_EQ(store->GetInt("mygold", -7), c.expected);
        // A number too wide to read still counts as present: HasKey asks whether the key exists,
        // not whether GetInt could return it.
        EXPECT_TRUE(store->HasKey("mygold"));
        // The prefs command shows the number, but not as an int the game would read.
        const std::vector<PrefsEntry> found = store->Find("mygold");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].value, c.stored);
        // An expected -7 doubles as the mark of an out-of-range case: 2147483648 is one past
        // INT_MAX and lists as unknown, while 2147483647 still fits and lists as int.
        EXPECT_EQ(found[0].type, c.expected == -7 ? "unknown" : "int");
    }
    EXPECT_EQ(store->GetInt("other"), 1);
}

TEST_F(PrefsStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("tutoFinish"));
    store->SetInt("tutoFinish", 0);  // a stored 0 is still a key
    store->SetString("cardTime", "");
    EXPECT_TRUE(store->HasKey("tutoFinish"));
    EXPECT_TRUE(store->HasKey("cardTime"));

    store->DeleteKey("tutoFinish");
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("tutoFinish"));
    EXPECT_EQ(store->GetInt("tutoFinish", 9), 9);
    EXPECT_TRUE(store->HasKey("cardTime"));

    // DeleteAll is the plain store's: obscured values stay, and HasKey never sees them.
    store->SetObscuredInt("mygold", 500);
    EXPECT_FALSE(store->HasKey("mygold"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("cardTime"));
    EXPECT_EQ(store->GetObscuredInt("mygold", 200), 500);

    // Closes the first store before the file is opened again, so the answers below come from the
    // disk.
    store.reset();
    auto reopened = Open();
    EXPECT_FALSE(reopened->HasKey("cardTime"));
    EXPECT_EQ(reopened->GetObscuredInt("mygold", 200), 500);
}

TEST_F(PrefsStoreTest, NanIsRefusedAndTheOldValueKept) {
    auto store = Open();
    store->SetFloat("best_record1", 30.0f);
    // SQLite turns a bound NaN into NULL, which could not be read back as a float. The set is
    // dropped with one log line naming the key, and 30 stays.
    store->SetFloat("best_record1", std::nanf(""));
    EXPECT_EQ(store->GetFloat("best_record1", -1.0f), 30.0f);
    EXPECT_EQ(log_.Count("best_record1"), 1);
}

TEST_F(PrefsStoreTest, ListShowsBothStoresWithTypesAndDecodedValues) {
    auto store = Open();
    store->SetString("skins_selected", "Render_Base_Skin");
    store->SetInt("30fps", 1);
    store->SetFloat("best_record1", 0.1f);
    store->SetObscuredInt("mygold", -250);
    store->SetObscuredInt("stars", 7);
    store->SetInt("stars", 1);  // the same name in both stores are two entries

    // The order is part of the contract: plain entries come before obscured ones, each group
    // sorted by key rather than by time of writing, so 30fps leads although it was set second. The
    // float prints as the short 0.1, without the extra digits that widening it to a double would
    // show.
    const std::vector<PrefsEntry> expected = {
        {"plain", "30fps", "int", "1", false},
        {"plain", "best_record1", "float", "0.1", false},
        {"plain", "skins_selected", "string", "Render_Base_Skin", false},
        {"plain", "stars", "int", "1", false},
        {"obscured", "mygold", "int", "-250", false},
        {"obscured", "stars", "int", "7", false},
    };
    EXPECT_EQ(store->List(), expected);

    // Find returns the matches from both sides, plain first; indexes 3 and 5 are the two entries
    // named stars.
    EXPECT_EQ(store->Find("stars"), (std::vector<PrefsEntry>{expected[3], expected[5]}));
    EXPECT_EQ(store->Find("mygold"), std::vector<PrefsEntry>{expected[4]});
    EXPECT_TRUE(store->Find("nothing").empty());
}

TEST_F(PrefsStoreTest, ResetClearsBothStoresOnDisk) {
    {
        auto store = Open();
        store->SetInt("tutoFinish", 1);
        store->SetObscuredInt("mygold", 999);
        store->Reset();
        EXPECT_TRUE(store->List().empty());
        store->SetInt("after", 1);  // still usable
    }
    // Reopened to show that the clearing reached the file: only the key set after the reset is
    // left, and mygold gives the default 200 instead of 999.
    auto store = Open();
    EXPECT_EQ(store->List(), (std::vector<PrefsEntry>{{"plain", "after", "int", "1", false}}));
    EXPECT_EQ(store->GetObscuredInt("mygold", 200), 200);
}

TEST_F(PrefsStoreTest, SaveLeavesEverythingInTheMainFile) {
    auto store = Open();
    store->SetInt("tutoFinish", 1);
    store->SetObscuredInt("mygold", 321);
    // Recent writes may still sit only in the journal beside the file; Save has to bring them into
    // the file itself.
    store->Save();

    // Without the journal beside it, the main file alone must hold every value.
    const auto copy = folder_ / "copy.db";
    // Copied while the store is still open on purpose: a clean close also folds the journal into
    // the file, which would hide a Save that did nothing.
    std::filesystem::copy_file(folder_ / PrefsStore::kFileName, copy);
    PrefsStore fromCopy(copy, kSecret);
    EXPECT_EQ(fromCopy.GetInt("tutoFinish"), 1);
    EXPECT_EQ(fromCopy.GetObscuredInt("mygold"), 321);
}

TEST_F(PrefsStoreTest, InMemoryStoreWorksAndLeavesNoFile) {
    auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("a", 1);
    store->SetObscuredInt("mygold", 5);
    // There is no file to save to, and the call must leave the values readable.
    store->Save();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetObscuredInt("mygold"), 5);
    EXPECT_EQ(PrefsStore::InMemory()->GetInt("a", -1), -1);  // each one is its own
}

TEST_F(PrefsStoreTest, OpenInFolderCreatesTheFolder) {
    // OpenInFolder is given no secret, so the environment supplies it; the content folder named
    // below does not exist and could not.
    test::ScopedEnvironment key("GLUBBARA_PREFS_KEY", "from-the-environment");
    // Neither level of this path exists yet, so both have to be created.
    const auto data = folder_ / "nested/data";
    {
        auto store = PrefsStore::OpenInFolder(data, folder_ / "no-content");
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->File(), data / PrefsStore::kFileName);
        store->SetObscuredInt("mygold", 77);
    }
    // Opened with the secret spelled out: 77 comes back only if OpenInFolder sealed the value with
    // the environment's key and not with one derived from the folder.
    PrefsStore sameSecret(data / PrefsStore::kFileName, "from-the-environment");
    EXPECT_EQ(sameSecret.GetObscuredInt("mygold"), 77);
}

}  // namespace
}  // namespace engine
