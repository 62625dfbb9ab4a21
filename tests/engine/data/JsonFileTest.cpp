#include "engine/data/JsonFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine {
namespace {

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
}

TEST(JsonFileTest, CachedFileIsReadOnceUntilForgotten) {
    test::TempFolder folder;
    const std::string path = (folder / "scene.json").string();
    WriteFile(path, R"({"name": "first"})");
    EXPECT_EQ(JsonFile::ReadCached(path)["name"], "first");

    WriteFile(path, R"({"name": "second"})");
    EXPECT_EQ(JsonFile::ReadCached(path)["name"], "first");

    JsonFile::Forget(path);
    EXPECT_EQ(JsonFile::ReadCached(path)["name"], "second");

    // Forgetting a file that was never read is harmless.
    JsonFile::Forget((folder / "never.json").string());
    JsonFile::Forget(path);
}

}  // namespace
}  // namespace engine
