/*
 * Checks how JSON content is read from disk and turned into typed fields, above all where the
 * input is bad. Files are written to a temporary folder and read back, and each fault has to
 * surface as a ContentError that names the file. Other tests cover the shortened excerpts of JSON
 * values, numbers at and just beyond the limits of a field's type, and the cache that keeps a
 * parsed file until it is told to forget it.
 */
#include "engine/data/ContentError.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TextFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds arrays inside one another: 3 gives "[[[]]]".
std::string Nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

class JsonFileTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run side by side out of each other's
    // folder. Clearing it first removes anything left by an earlier run under the same id.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("glubbara-jsonfile-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Binary mode puts the bytes on disk unaltered. The stream is a temporary, so it is closed and
    // the text is complete before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path folder;
};

TEST_F(JsonFileTest, ReadReportsEveryFaultAsAContentErrorNamingTheFile) {
    // A directory with a file's name, for the second case below.
    fs::create_directories(folder / "folder.json");
    const struct {
        const char* name;
        std::string text;  // empty: the file is not written
        const char* words;
    } cases[] = {
        {"missing.json", "", "file not found"},
        {"folder.json", "", "is a directory"},
        {"syntax.json", "{\"a\": ", "malformed JSON"},
        {"overflow.json", "[1e400]", "1e400"},
        {"negative_overflow.json", "{\"x\": -1e400}", "-1e400"},
        {"deep.json", Nested(JsonFile::kMaxDepth + 1), "nested deeper than 256 levels"},
        {"very_deep.json", Nested(200000), "nested deeper than 256 levels"},
    };
    // Only a ContentError is caught here. An exception of another type leaves the loop and fails
    // the test, which is what the overflow and depth cases rely on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            c.text.empty() ? (folder / c.name).string() : Write(c.name, c.text);
        try {
            JsonFile::Read(path);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

TEST_F(JsonFileTest, NestingUpToTheLimitStillReads) {
    // Exactly at the limit, one level less than the case refused above.
    const nlohmann::json j = JsonFile::Read(Write("deep.json", Nested(JsonFile::kMaxDepth)));
    EXPECT_TRUE(j.is_array());
    EXPECT_EQ(TextFile::Read(Write("empty.txt", "")), "");
}

TEST(JsonExcerptTest, QuotesSmallValuesWholeAndLargeOnesByTheirStart) {
    const nlohmann::json small = nlohmann::json::parse(R"({"a": 1, "b": [true, null, "x"]})");
    EXPECT_EQ(JsonFile::Excerpt(small), small.dump());
    EXPECT_EQ(JsonFile::Excerpt(nlohmann::json::array()), "[]");
    EXPECT_EQ(JsonFile::Excerpt(nlohmann::json::object()), "{}");

    // Built in a loop, far deeper than a recursive dump survives.
    nlohmann::json deep = nlohmann::json::array();
    // Each pass moves the value built so far. A copy would walk the whole depth again every time,
    // recursively.
    for (int i = 0; i < 200000; ++i) {
        nlohmann::json outer = nlohmann::json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) {
        wide.push_back(i);
    }
    const struct {
        const char* name;
        nlohmann::json value;
        std::string start;
    } large[] = {
        {"deep", std::move(deep), "[[[[[[[["},
        {"wide", std::move(wide), "[0,1,2,3,4,5"},
        {"long string", std::string(100000, 'q'), "\"qqqq"},
        {"wide object", nlohmann::json{{"key", std::string(500, 'k')}}, "{\"key\":\"kkk"},
    };
    for (const auto& c : large) {
        SCOPED_TRACE(c.name);
        const std::string excerpt = JsonFile::Excerpt(c.value);
        // Cut to the fixed length, with three dots added; so each value here must be longer than
        // that when written out.
        EXPECT_EQ(excerpt.size(), JsonFile::kExcerptLength + 3) << excerpt;
        // Searching backwards from position 0 can match only there, so this tests for a prefix.
        EXPECT_EQ(excerpt.rfind(c.start, 0), 0u) << excerpt;
        EXPECT_EQ(excerpt.substr(excerpt.size() - 3), "...");
    }

    // Cut between characters, never inside one: "é" is two bytes.
    std::string accents;
    for (int i = 0; i < 100; ++i) {
        accents += "\xC3\xA9";
    }
    // Whole characters take two bytes each and the opening quote takes one, so a clean cut leaves
    // an odd length. A cut inside a character would make it even and end in 0xC3.
    const std::string excerpt = JsonFile::Excerpt(accents);
    const std::string body = excerpt.substr(0, excerpt.size() - 3);
    ASSERT_EQ(body.size() % 2, 1u) << "the opening quote and whole characters";
    EXPECT_EQ(static_cast<unsigned char>(body.back()), 0xA9);
}

// Turns every complaint of a codec into an exception. Fail must not return, as its declaration
// promises; references are dropped, since the fields tried here hold none.
class ThrowingContext : public LoadContext {
public:
    [[noreturn]] void Fail(const std::string& message) override {
        throw ContentError("test", "", "", message);
    }
    void ResolveLater(std::string, std::function<void(GameObject*)>) override {}
};

// Tells whether the codec for V accepts the value. Only its refusal counts as false: text that is
// not valid JSON throws another type and fails the test.
template <typename V>
bool Loads(const char* json) {
    ThrowingContext ctx;
    V value{};
    try {
        FieldCodec<V>::Load(value, nlohmann::json::parse(json), ctx);
        return true;
    } catch (const ContentError&) {
        return false;
    }
}

TEST(FieldRangeTest, NumbersOutsideTheFieldsTypeAreRefusedNotWrapped) {
    EXPECT_TRUE(Loads<int>("2147483647"));
    EXPECT_TRUE(Loads<int>("-2147483648"));
    EXPECT_FALSE(Loads<int>("2147483648"));
    EXPECT_FALSE(Loads<int>("-2147483649"));
    // This is 2^32 + 1, which would pass for a harmless 1 if it were cut to 32 bits.
    EXPECT_FALSE(Loads<int>("4294967297"));
    EXPECT_TRUE(Loads<uint8_t>("255"));
    EXPECT_FALSE(Loads<uint8_t>("256"));
    EXPECT_FALSE(Loads<unsigned>("-1"));
    // The largest 64-bit unsigned value does not fit a signed one, so it must not be read by way
    // of int64_t.
    EXPECT_TRUE(Loads<uint64_t>("18446744073709551615"));
    EXPECT_FALSE(Loads<uint64_t>("-1"));
    EXPECT_TRUE(Loads<int64_t>("-9223372036854775808"));
    EXPECT_FALSE(Loads<int64_t>("9223372036854775808"));

    // The largest float is about 3.403e38, which lies between this value and the next.
    EXPECT_TRUE(Loads<float>("3.4e38"));
    EXPECT_FALSE(Loads<float>("3.5e38"));
    EXPECT_FALSE(Loads<float>("-1e300"));
    EXPECT_TRUE(Loads<double>("1e300"));
    // One component out of range is enough to refuse the whole vector.
    EXPECT_FALSE(Loads<glm::vec3>("[0, 1e39, 0]"));

    // A huge integer is still true, not wrapped to zero.
    ThrowingContext ctx;
    bool flag = false;
    FieldCodec<bool>::Load(flag, nlohmann::json::parse("4294967296"), ctx);
    EXPECT_TRUE(flag);
}


TEST(JsonFileCacheTest, CachedFileIsReadOnceUntilForgotten) {
    test::TempFolder folder;
    const std::string path = (folder / "scene.json").string();
    std::ofstream(path, std::ios::trunc) << R"({"name": "first"})";
    EXPECT_EQ(JsonFile::ReadCached(path)["name"], "first");

    std::ofstream(path, std::ios::trunc) << R"({"name": "second"})";
    // The file on disk already says "second", so this answer can only come from the cache.
    EXPECT_EQ(JsonFile::ReadCached(path)["name"], "first");

    JsonFile::Forget(path);
    EXPECT_EQ(JsonFile::ReadCached(path)["name"], "second");

    // Forgetting a file that was never read is harmless.
    JsonFile::Forget((folder / "never.json").string());
    // The read above put the file back into the cache; this takes it out again before the folder
    // goes.
    JsonFile::Forget(path);
}

}  // namespace
}  // namespace engine
