#include "engine/prefs/PrefsStore.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine {
namespace {

using test::EditWithSqlite;
using test::FlipTagByte;
using test::LogCapture;
using test::TempFolder;

// sealed-store.db was written by an earlier build of the store, sealed with this test key, so it
// pins the on-disk format: masking, tag layout and the key derivation from the secret.
constexpr const char* kFixtureSecret = "fixture-secret-not-a-real-key";

class StoreFormatTest : public ::testing::Test {
protected:
    // Works on a copy: opening a store writes its journal beside it.
    void SetUp() override {
        std::filesystem::copy_file(
            std::filesystem::path(GLUBBARA_PREFS_FIXTURES) / "sealed-store.db", File());
    }
    std::filesystem::path File() const { return folder_ / PrefsStore::kFileName; }

    TempFolder folder_;
    LogCapture log_;
};

TEST_F(StoreFormatTest, AStoreWrittenEarlierOpensAndEveryValueReadsBack) {
    PrefsStore store(File(), kFixtureSecret);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetObscuredInt("mygold", 200), 5000);
    EXPECT_EQ(store.GetObscuredInt("mydiamond", 10), -250);
    EXPECT_EQ(store.GetObscuredInt("nbrShield", 3), INT_MAX);
    EXPECT_EQ(store.GetObscuredInt("mylife", 20), INT_MIN);
    EXPECT_EQ(store.GetInt("tutoFinish"), 1);
    EXPECT_EQ(store.GetFloat("best_record1"), 41.5f);
    EXPECT_EQ(store.GetString("skins_selected"), "Render_Base_Skin");

    const std::vector<PrefsEntry> expected = {
        {"plain", "best_record1", "float", "41.5", false},
        {"plain", "skins_selected", "string", "Render_Base_Skin", false},
        {"plain", "tutoFinish", "int", "1", false},
        {"obscured", "mydiamond", "int", "-250", false},
        {"obscured", "mygold", "int", "5000", false},
        {"obscured", "mylife", "int", "-2147483648", false},
        {"obscured", "nbrShield", "int", "2147483647", false},
    };
    EXPECT_EQ(store.List(), expected);
    EXPECT_TRUE(log_.Lines().empty());

    // A value sealed now sits beside the old ones and survives a reopen.
    store.SetObscuredInt("mygold", 6000);
    PrefsStore reopened(File(), kFixtureSecret);
    EXPECT_EQ(reopened.GetObscuredInt("mygold", 200), 6000);
    EXPECT_EQ(reopened.GetObscuredInt("mydiamond", 10), -250);
}

TEST_F(StoreFormatTest, AnEditedValueInItReadsAsTamperedWithALogLine) {
    EditWithSqlite(File(),
                   "UPDATE obscured SET masked = (masked + 1) % 4294967296 WHERE key = 'mygold'");
    FlipTagByte(File(), "mydiamond", 31);

    PrefsStore store(File(), kFixtureSecret);
    EXPECT_EQ(store.GetObscuredInt("mygold", 200), 200);
    EXPECT_EQ(store.GetObscuredInt("mydiamond", 10), 10);
    EXPECT_EQ(log_.Count("\"mygold\""), 1);
    EXPECT_EQ(log_.Count("\"mydiamond\""), 1);
    EXPECT_EQ(log_.Lines().size(), 2u);
    // The rows nobody touched still verify.
    EXPECT_EQ(store.GetObscuredInt("nbrShield", 3), INT_MAX);
    EXPECT_EQ(store.GetObscuredInt("mylife", 20), INT_MIN);
}

TEST_F(StoreFormatTest, TheWrongSecretOpensItButVerifiesNothing) {
    PrefsStore store(File(), "fixture-secret-not-a-real-kez");
    EXPECT_EQ(store.GetObscuredInt("mygold", 200), 200);
    EXPECT_EQ(store.GetInt("tutoFinish"), 1);
    EXPECT_EQ(log_.Count("\"mygold\""), 1);
}

}  // namespace
}  // namespace engine
