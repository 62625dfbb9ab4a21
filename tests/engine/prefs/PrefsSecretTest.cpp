#include "engine/prefs/PrefsSecret.h"

#include "engine/data/ContentError.h"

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

// A config that is there but holds no usable key is refused: sealing with the folder's key
// instead would make every obscured value saved so far read as tampered, and the next save would
// overwrite them with values the real key rejects.
TEST_F(PrefsSecretTest, AConfigWithoutAUsableKeyIsAnErrorNamingTheFile) {
    ScopedEnvironment env(PrefsSecret::kEnvironmentVariable, nullptr);
    const auto file = content_ / "config/prefs.json";
    struct Case {
        const char* config;  // null: a folder in place of the file
        const char* says;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {"", "not a JSON object"},
        {R"({"obscuredKey": 42})", "field 'obscuredKey'"},
        {R"({"obscuredKey": ""})", "field 'obscuredKey'"},
        {R"({"other": "x"})", "field 'obscuredKey'"},
        {nullptr, "not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config ? c.config : "a folder");
        log_.Clear();
        std::filesystem::remove_all(file);
        if (c.config) {
            WriteConfig(c.config);
        } else {
            std::filesystem::create_directory(file);
        }
        try {
            PrefsSecret::Resolve(content_, data_);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), file.string());
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // The environment still wins over a broken file.
        ScopedEnvironment key(PrefsSecret::kEnvironmentVariable, "from-environment");
        EXPECT_EQ(PrefsSecret::Resolve(content_, data_), "from-environment");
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
