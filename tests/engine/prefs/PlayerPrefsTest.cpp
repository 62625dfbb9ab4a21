/*
 * Checks that the static PlayerPrefs and ObscuredPrefs calls act on the store last passed to
 * PrefsStore::SetCurrent, and on a non-persistent one when none is installed. One test runs with
 * no store; the other writes through both facades into a file-backed store, lets it go out of
 * scope, then reopens the file and reads the values directly. The installed pointer is shared by
 * the whole process, so the fixture clears it after each test.
 */
#include "engine/prefs/ObscuredPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;

constexpr const char* kSecret = "facade-test-secret";

class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override { PrefsStore::SetCurrent(nullptr); }

    std::filesystem::path File() const { return folder_ / PrefsStore::kFileName; }

    TempFolder folder_;
    LogCapture log_;
};

TEST_F(PlayerPrefsTest, WithNoStoreInstalledTheFacadesKeepValuesInMemory) {
    PrefsStore::SetCurrent(nullptr);
    PlayerPrefs::SetInt("facade_fallback_int", 3);
    PlayerPrefs::SetFloat("facade_fallback_float", 2.5f);
    PlayerPrefs::SetString("facade_fallback_string", "x");
    ObscuredPrefs::SetInt("facade_fallback_gold", 400);
    PlayerPrefs::Save();
    ObscuredPrefs::Save();

    EXPECT_EQ(PlayerPrefs::GetInt("facade_fallback_int"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("facade_fallback_float"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("facade_fallback_string"), "x");
    EXPECT_EQ(ObscuredPrefs::GetInt("facade_fallback_gold", 200), 400);
    EXPECT_FALSE(PrefsStore::Current().IsPersistent());
    PlayerPrefs::DeleteKey("facade_fallback_int");
    EXPECT_FALSE(PlayerPrefs::HasKey("facade_fallback_int"));
    // Falling back is silent: neither the sets nor the two saves may log a line.
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PlayerPrefsTest, TheInstalledStoreReceivesEveryCall) {
    {
        PrefsStore store(File(), kSecret);
        PrefsStore::SetCurrent(&store);
        EXPECT_EQ(&PrefsStore::Current(), &store);

        PlayerPrefs::SetInt("tutoFinish", 1);
        PlayerPrefs::SetFloat("best_record1", 28.5f);
        PlayerPrefs::SetString("skins_selected", "Render_Base_Skin");
        PlayerPrefs::SetInt("rateLater", 1);
        PlayerPrefs::DeleteKey("rateLater");
        ObscuredPrefs::SetInt("mygold", 1200);
        EXPECT_EQ(PlayerPrefs::GetInt("tutoFinish"), 1);
        EXPECT_EQ(ObscuredPrefs::GetInt("mygold", 200), 1200);
        // mydiamond was never set, so the caller's 10 comes back, while mygold ignores its default
        // of 200 because 1200 is stored.
        EXPECT_EQ(ObscuredPrefs::GetInt("mydiamond", 10), 10);
        PlayerPrefs::Save();
        // Destroying the installed store uninstalls it rather than leaving it dangling.
    }
    EXPECT_FALSE(PrefsStore::Current().IsPersistent());
    // The writes went to the installed store alone, so the fallback has no tutoFinish and returns
    // the default.
    EXPECT_EQ(PlayerPrefs::GetInt("tutoFinish", -1), -1);

    PrefsStore store(File(), kSecret);
    EXPECT_EQ(store.GetInt("tutoFinish"), 1);
    EXPECT_EQ(store.GetFloat("best_record1"), 28.5f);
    EXPECT_EQ(store.GetString("skins_selected"), "Render_Base_Skin");
    EXPECT_FALSE(store.HasKey("rateLater"));
    EXPECT_EQ(store.GetObscuredInt("mygold"), 1200);

    PrefsStore::SetCurrent(&store);
    // DeleteAll reaches only the plain values: tutoFinish goes, the obscured mygold still reads
    // 1200.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store.HasKey("tutoFinish"));
    EXPECT_EQ(ObscuredPrefs::GetInt("mygold"), 1200);
}

}  // namespace
}  // namespace engine
