/*
 * Reads the generated library list, notes which library owns each source folder, and compares the
 * includes found in those folders with the link lists in both directions: an include needs a link,
 * and a link needs an include. The cycle check walks the same link sets depth first and returns
 * the cycle as readable text. The fixture tests each start from a list that SetUp reads afresh,
 * while the last test runs the walk on a small graph made by hand.
 */
#include "IncludeGraph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Each engine and game library includes only what it links, links only what it includes, and
// the libraries form no cycle: the layering the link lines promise is the one the code has.
namespace buildcheck {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = GLUBBARA_SOURCE_DIR;

struct Library {
    std::vector<std::string> folders;
    std::set<std::string> links;  // our own libraries only
};

// Empty parts are dropped, so "a;;b" gives a and b, and empty text gives an empty vector.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// Written by tests/build/CMakeLists.txt: "name|folder;folder|library;library" per line.
std::map<std::string, Library> ReadLibraries() {
    std::map<std::string, Library> libraries;
    // A file that cannot be opened yields no lines, so the map stays empty and the assertion in
    // SetUp stops the test.
    std::ifstream in(GLUBBARA_LIBRARIES_FILE);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields = Split(line, '|');
        if (fields.empty()) {
            continue;
        }
        Library& library = libraries[fields[0]];
        if (fields.size() > 1) {
            library.folders = Split(fields[1], ';');
        }
        if (fields.size() > 2) {
            for (const std::string& link : Split(fields[2], ';')) {
                // Other libraries are dropped here because owner_ has no folder of theirs, so the
                // check for unused links would report every one of them.
                if (link.starts_with("glubbara_")) {
                    library.links.insert(link);
                }
            }
        }
    }
    return libraries;
}

// The folder of an include named from the source root ("engine/ui" for "engine/ui/Text.h").
std::string FolderOf(const std::string& include) {
    size_t slash = include.rfind('/');
    return slash == std::string::npos ? "" : include.substr(0, slash);
}

// A cycle through `name` in the link graph, as "a -> b -> a"; empty when there is none.
std::string FindCycle(const std::map<std::string, Library>& libraries, const std::string& name,
                      std::vector<std::string>& path, std::set<std::string>& done) {
    // Meeting a name that is still on the path closes a cycle, and this check is what ends the
    // recursion. The text starts where the name first stands, so the way leading in is left out:
    // path d, a, b, c with name a gives "a -> b -> c -> a".
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == name) {
            std::string text;
            for (size_t j = i; j < path.size(); ++j) {
                text += path[j] + " -> ";
            }
            return text + name;
        }
    }
    // A name in done was searched to the end without a cycle, and a name that is not in the map
    // has no links to follow.
    if (done.count(name) || !libraries.count(name)) {
        return "";
    }
    path.push_back(name);
    for (const std::string& link : libraries.at(name).links) {
        std::string cycle = FindCycle(libraries, link, path, done);
        if (!cycle.empty()) {
            // Leaving here keeps path filled, so a caller needs an empty path before the next
            // search.
            return cycle;
        }
    }
    path.pop_back();
    done.insert(name);
    return "";
}

class LayeringTest : public testing::Test {
protected:
    void SetUp() override {
        libraries_ = ReadLibraries();
        // A fatal failure in SetUp keeps the test body from running, so an empty list cannot pass
        // for want of anything to check.
        ASSERT_TRUE(libraries_.count("glubbara_engine_core"))
            << "no library list at " << GLUBBARA_LIBRARIES_FILE;
        for (const auto& [name, library] : libraries_) {
            for (const std::string& folder : library.folders) {
                owner_[folder] = name;
            }
        }
    }

    std::map<std::string, Library> libraries_;
    std::map<std::string, std::string> owner_;  // folder to library
};

TEST_F(LayeringTest, LibrariesIncludeWhatTheyLinkAndLinkWhatTheyInclude) {
    for (const auto& [name, library] : libraries_) {
        std::set<std::string> used;
        for (const std::string& folder : library.folders) {
            // Takes the files directly in the folder, not those in subfolders; a subfolder is
            // scanned when the list names it as well.
            for (const auto& entry : fs::directory_iterator(kSourceDir / folder)) {
                const fs::path& file = entry.path();
                if (file.extension() != ".h" && file.extension() != ".cpp") {
                    continue;
                }
                for (const std::string& include : IncludesOf(file)) {
                    std::string folderOfInclude = FolderOf(include);
                    if (!include.starts_with("engine/") && !include.starts_with("game/")) {
                        continue;
                    }
                    auto owner = owner_.find(folderOfInclude);
                    if (owner == owner_.end()) {
                        ADD_FAILURE() << folder << "/" << file.filename().string() << " includes "
                                      << include << ", which no library builds";
                        continue;
                    }
                    if (owner->second == name) {
                        continue;
                    }
                    // Kept for the opposite check after the scan, which reports a link whose
                    // library is not in this set.
                    used.insert(owner->second);
                    EXPECT_TRUE(library.links.count(owner->second))
                        << folder << "/" << file.filename().string() << " includes " << include
                        << " but " << name << " does not link " << owner->second;
                }
            }
        }
        for (const std::string& link : library.links) {
            EXPECT_TRUE(used.count(link))
                << name << " links " << link << " but includes none of it";
        }
    }
}

TEST_F(LayeringTest, LibrariesFormNoCycle) {
    // Shared by all the searches, so a library that several others link is walked once. The path
    // is new each time.
    std::set<std::string> done;
    for (const auto& [name, library] : libraries_) {
        std::vector<std::string> path;
        EXPECT_EQ(FindCycle(libraries_, name, path, done), "");
    }
}

TEST(LayeringCycleTest, FindsACycleAndNamesIt) {
    std::map<std::string, Library> libraries;
    libraries["a"].links = {"b"};
    libraries["b"].links = {"c"};
    libraries["c"].links = {"a"};
    libraries["d"].links = {"a"};
    std::set<std::string> done;
    std::vector<std::string> path;
    EXPECT_EQ(FindCycle(libraries, "d", path, done), "a -> b -> c -> a");
    libraries["c"].links.clear();
    // Marks in done hold for one graph only, and path still carries d, a, b and c from the cycle
    // just found.
    done.clear();
    path.clear();
    EXPECT_EQ(FindCycle(libraries, "d", path, done), "");
}

}  // namespace
}  // namespace buildcheck
