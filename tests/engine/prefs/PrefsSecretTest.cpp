#include "engine/prefs/PrefsSecret.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::LogCapture;
using test::ScopedEnvironment;
using test::TempFolder;
using test::WriteBytes;

class PrefsSecretTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(content_ / "config"); }
    void WriteConfig(const std::string& text) { WriteBytes(content_ / "config/prefs.json", text); }

    TempFolder folder_;
    std::filesystem::path content_ = folder_ / "content";
    std::filesystem::path data_ = folder_ / "data";
    LogCapture log_;
};

TEST_F(PrefsSecretTest, EnvironmentComesFirstThenTheConfigFile) {
    WriteConfig(R"({"obscuredKey": "from-config"})");
    {
        ScopedEnvironment env(PrefsSecret::kEnvironmentVariable, "from-environment");
        EXPECT_EQ(PrefsSecret::Resolve(content_, data_), "from-environment");
    }
    {
        ScopedEnvironment env(PrefsSecret::kEnvironmentVariable, "");  // set but empty: unset
        EXPECT_EQ(PrefsSecret::Resolve(content_, data_), "from-config");
    }
    ScopedEnvironment env(PrefsSecret::kEnvironmentVariable, nullptr);
    EXPECT_EQ(PrefsSecret::Resolve(content_, data_), "from-config");
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefsSecretTest, WithNeitherOneWarningAndAKeyOfTheDataFolder) {
    ScopedEnvironment env(PrefsSecret::kEnvironmentVariable, nullptr);
    const std::string derived = PrefsSecret::Resolve(content_, data_);
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(derived, PrefsSecret::DerivedFromFolder(data_));
    EXPECT_EQ(derived, PrefsSecret::DerivedFromFolder(folder_.Path() / "content/../data/"));
    EXPECT_NE(derived, PrefsSecret::DerivedFromFolder(folder_ / "other"));
    EXPECT_EQ(derived.size(), 64u);
}

TEST(PrefsSecretFolderTest, TheFolderKeyIsTheOneEarlierBuildsDerived) {
    // Stores sealed with a folder key must keep opening, so the derivation may never drift.
    EXPECT_EQ(PrefsSecret::DerivedFromFolder("/home/player/.local/share/glubbara"),
              "e9501f59fa0e6cc6afec2d05406f9c7a1f3569f3c6d7567267a20cdb09274dab");
}

TEST_F(PrefsSecretTest, AConfigWithoutAUsableKeyIsIgnoredWithAWarning) {
    ScopedEnvironment env(PrefsSecret::kEnvironmentVariable, nullptr);
    for (const char* config : {"not json", "[1, 2]", R"({"obscuredKey": 42})",
                               R"({"obscuredKey": ""})", R"({"other": "x"})"}) {
        SCOPED_TRACE(config);
        log_.Clear();
        WriteConfig(config);
        EXPECT_EQ(PrefsSecret::Resolve(content_, data_), PrefsSecret::DerivedFromFolder(data_));
        EXPECT_EQ(log_.Lines().size(), 2u);  // what is wrong with the file, then the fallback
    }
}

TEST(PrefsSecretConfigTest, TheGamesConfigHoldsAKey) {
    LogCapture log;
    ScopedEnvironment env(PrefsSecret::kEnvironmentVariable, nullptr);
    const std::string key = PrefsSecret::Resolve(GLUBBARA_CONTENT_DIR, "/nonexistent");
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_GE(key.size(), 32u);
}

}  // namespace
}  // namespace engine
