/*
 * Checks the typed save layer that sits on PlayerPrefs. Values go in through SaveValue and are
 * read straight from the store, which pins down the stored form before LoadValue is asked for the
 * same keys. Some tests plant a value in PlayerPrefs first, to see how LoadValue treats data it
 * would not have written itself. Refusals are counted in the log lines that the base fixture
 * collects.
 */
#include "game/progress/SaveHandler.h"

#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game {
namespace {

class SaveHandlerTest : public test::ProgressWorld {
protected:
    // Counts log lines that contain the text, so a line holding it twice still counts once.
    int Logged(std::string_view part) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](auto& line) {
            return line.find(part) != std::string::npos;
        }));
    }
    static constexpr const char* kSaveRefused =
        "The value you want to save must be one of the following types : bool, int, float, "
        "string.";
    static constexpr const char* kLoadRefused =
        "The value you want to load must be one of the following types : bool, int, float, "
        "string.";
};

TEST_F(SaveHandlerTest, StoresEachSupportedTypeAsTheStoreTypeItMapsTo) {
    SaveHandler::SaveValue("b_true", true, false);
    SaveHandler::SaveValue("b_false", false, true);
    SaveHandler::SaveValue("i", 7, false);
    SaveHandler::SaveValue("f", 2.5f, false);
    SaveHandler::SaveValue("s", std::string("hello"), false);
    SaveHandler::SaveValue("lit", "world", false);

    // The default of -1 tells a stored 0 from a missing key, which matters for the false case
    // below.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("b_true", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("b_false", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("i"), 7);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("s"), "hello");
    EXPECT_EQ(engine::PlayerPrefs::GetString("lit"), "world");
    EXPECT_EQ(Logged("must be one of"), 0);

    EXPECT_TRUE(SaveHandler::LoadValue("b_true", false));
    EXPECT_EQ(SaveHandler::LoadValue("i", 0), 7);
    EXPECT_FLOAT_EQ(SaveHandler::LoadValue("f", 0.0f), 2.5f);
    EXPECT_EQ(SaveHandler::LoadValue("s", std::string()), "hello");
    EXPECT_EQ(SaveHandler::LoadValue("missing", std::string("dflt")), "dflt");
}

TEST_F(SaveHandlerTest, BoolIsTrueOnlyForAStoredOneAndMissingReadsItsDefault) {
    // With 2 stored and true as default, a false result shows that the value is compared with 1
    // and that the default is ignored once the key exists.
    engine::PlayerPrefs::SetInt("two", 2);
    EXPECT_FALSE(SaveHandler::LoadValue("two", true));
    EXPECT_TRUE(SaveHandler::LoadValue("PRIVACY_CHECK_ACCEPT_KEY", true));
    EXPECT_FALSE(SaveHandler::LoadValue("PRIVACY_CHECK_ACCEPT_KEY", false));
}

TEST_F(SaveHandlerTest, OtherTypesAreRefusedWithTheirLogLineAndStoreNothing) {
    SaveHandler::SaveValue("d", 1.5, true);  // a double is not one of the four
    SaveHandler::SaveValue("n", nullptr, false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("d"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("n"));
    EXPECT_EQ(Logged(kSaveRefused), 2);

    // Plants a float under the key, so the load has something to find. Getting 1.5 back rather
    // than 4 shows that a refused type returns the caller's default.
    engine::PlayerPrefs::SetFloat("d", 4.0f);
    EXPECT_DOUBLE_EQ(SaveHandler::LoadValue("d", 1.5), 1.5);
    SaveHandler::LoadValue("d");
    EXPECT_EQ(Logged(kLoadRefused), 2);
}

}  // namespace
}  // namespace game
