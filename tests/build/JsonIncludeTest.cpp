#include "IncludeGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// nlohmann/json.hpp is most of the parsing time of a source that includes it, so only sources
// that read or write JSON may depend on it.
namespace buildcheck {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = GLUBBARA_SOURCE_DIR;
const fs::path kBinaryDir = GLUBBARA_BINARY_DIR;
const fs::path kFixtures = fs::path(GLUBBARA_SOURCE_DIR) / "tests/build/fixtures";
constexpr std::string_view kJsonHeader = "nlohmann/json.hpp";

// A source that includes one of these reads or writes JSON, and may parse the JSON header.
constexpr std::array<std::string_view, 4> kJsonFacing = {
    "nlohmann/json.hpp",          // uses the JSON library itself
    "engine/data/FieldCodec.h",   // the field codecs, templates over JSON values
    "engine/data/TypeBuilder.h",  // registration, which instantiates a codec per field
    "engine/data/JsonFile.h",     // hands out parsed content
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return output;
    }
    std::array<char, 65536> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), n);
    }
    pclose(pipe);
    return output;
}

// Every object's dependencies, from Ninja's log or from the depfiles beside the objects.
std::vector<ObjectDeps> BuildDependencies() {
    if (fs::exists(kBinaryDir / "build.ninja")) {
        return ParseNinjaDeps(RunCommand("'" + std::string(GLUBBARA_MAKE_PROGRAM) + "' -C '" +
                                         kBinaryDir.string() + "' -t deps 2>/dev/null"));
    }
    std::vector<ObjectDeps> all;
    for (const auto& entry : fs::recursive_directory_iterator(kBinaryDir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() > 4 && name.ends_with(".o.d")) {
            all.push_back(ParseDepfile(Slurp(entry.path())));
        }
    }
    return all;
}

bool IsUnder(const fs::path& file, const fs::path& folder) {
    auto [end, _] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end == folder.end();
}

bool DependsOn(const ObjectDeps& deps, std::string_view header) {
    for (const fs::path& file : deps.files) {
        if (file.string().ends_with("/" + std::string(header))) {
            return true;
        }
    }
    return false;
}

bool IncludesJsonFacing(const fs::path& source) {
    for (const std::string& name : IncludesOf(source)) {
        for (std::string_view facing : kJsonFacing) {
            if (name == facing) {
                return true;
            }
        }
    }
    return false;
}

std::string Joined(const std::vector<std::string>& chain) {
    std::string text;
    for (const std::string& step : chain) {
        text += (text.empty() ? "" : " -> ") + step;
    }
    return text;
}

TEST(IncludeGraphTest, ReadsNinjaDependencyLists) {
    auto objects = ParseNinjaDeps(
        "a/x.cpp.o: #deps 3, deps mtime 17 (VALID)\n"
        "    /src/a/x.cpp\n"
        "    /src/a/x.h\n"
        "    /usr/include/nlohmann/json.hpp\n"
        "\n"
        "b/y.cpp.o: #deps 1, deps mtime 18 (STALE)\n"
        "    /src/b/y.cpp\n"
        "\n");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].object, "a/x.cpp.o");
    EXPECT_EQ(objects[0].files, (std::vector<fs::path>{"/src/a/x.cpp", "/src/a/x.h",
                                                       "/usr/include/nlohmann/json.hpp"}));
    EXPECT_EQ(objects[1].object, "b/y.cpp.o");
    EXPECT_EQ(objects[1].files, std::vector<fs::path>{"/src/b/y.cpp"});
}

TEST(IncludeGraphTest, ReadsCompilerDepfiles) {
    struct Case {
        const char* text;
        std::vector<fs::path> files;
    };
    const Case cases[] = {
        {"x.cpp.o: /src/x.cpp /src/x.h \\\n /usr/include/nlohmann/json.hpp\n",
         {"/src/x.cpp", "/src/x.h", "/usr/include/nlohmann/json.hpp"}},
        {"x.cpp.o: \\\n  /src/my\\ dir/x.cpp\n", {"/src/my dir/x.cpp"}},
        // -MP adds an empty rule per header; those are not more dependencies.
        {"x.cpp.o: /src/x.cpp /src/x.h\n/src/x.h:\n", {"/src/x.cpp", "/src/x.h"}},
    };
    for (const Case& c : cases) {
        ObjectDeps deps = ParseDepfile(c.text);
        EXPECT_EQ(deps.object, "x.cpp.o") << c.text;
        EXPECT_EQ(deps.files, c.files) << c.text;
    }
}

TEST(IncludeGraphTest, NamesTheShortestChainToAHeader) {
    const fs::path root = kFixtures / "tree";
    EXPECT_EQ(Joined(IncludeChain(root, root / "game/Plain.cpp", kJsonHeader)),
              (root / "game/Plain.cpp").string() +
                  " -> game/Plain.h -> engine/Light.h -> engine/Heavy.h -> nlohmann/json.hpp");
    EXPECT_EQ(Joined(IncludeChain(root, root / "engine/Other.h", kJsonHeader)),
              (root / "engine/Other.h").string() +
                  " -> engine/Light.h -> engine/Heavy.h -> nlohmann/json.hpp");
    EXPECT_TRUE(IncludeChain(root, root / "engine/Heavy.h", "engine/Light.h").empty());
}

TEST(JsonIncludeTest, SourcesThatReadNoJsonDoNotParseTheJsonHeader) {
    std::vector<ObjectDeps> objects = BuildDependencies();
    struct Compiled {
        fs::path source;
        const ObjectDeps* deps;
    };
    std::vector<Compiled> ours;
    for (const ObjectDeps& deps : objects) {
        // The source is the first C++ file: clang's sanitizers list their ignore lists before it.
        auto first = std::find_if(deps.files.begin(), deps.files.end(),
                                  [](const fs::path& file) { return file.extension() == ".cpp"; });
        if (first == deps.files.end()) {
            continue;
        }
        fs::path source = *first;
        if (source.is_relative()) {
            source = kBinaryDir / source;
        }
        source = source.lexically_normal();
        // The log still lists objects of sources removed since; they are not built any more.
        if (!fs::exists(source)) {
            continue;
        }
        if (IsUnder(source, kSourceDir / "engine") || IsUnder(source, kSourceDir / "game")) {
            ours.push_back({source, &deps});
        }
    }
    // Without dependency lists this check would pass on nothing.
    ASSERT_FALSE(ours.empty()) << "no dependency lists of engine/ or game/ objects in "
                               << kBinaryDir << " (is the build complete?)";
    for (const auto& [source, deps] : ours) {
        if (!DependsOn(*deps, kJsonHeader) || IncludesJsonFacing(source)) {
            continue;
        }
        const std::string name = source.lexically_relative(kSourceDir).string();
        std::vector<std::string> chain = IncludeChain(kSourceDir, source, kJsonHeader);
        if (!chain.empty()) {
            chain.front() = name;
        }
        ADD_FAILURE() << name << " reads no JSON but parses " << kJsonHeader << ": "
                      << (chain.empty() ? "through a library header" : Joined(chain));
    }
}

}  // namespace
}  // namespace buildcheck
