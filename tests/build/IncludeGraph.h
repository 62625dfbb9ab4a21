#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace buildcheck {

// One compiled object and every file its compilation read, the source first.
struct ObjectDeps {
    std::string object;
    std::vector<std::filesystem::path> files;
};

// Parses the output of `ninja -t deps`.
std::vector<ObjectDeps> ParseNinjaDeps(std::string_view text);
// Parses one make-style depfile (`object: source header \` ...), as the compilers write them.
ObjectDeps ParseDepfile(std::string_view text);

// The names in a file's #include lines, as written ("engine/core/Ref.h", "nlohmann/json.hpp").
std::vector<std::string> IncludesOf(const std::filesystem::path& file);

// The shortest chain of includes from `source` to `target` through files under `root`
// (includes are named from the root), `source` first and `target` last; empty when none.
std::vector<std::string> IncludeChain(const std::filesystem::path& root,
                                      const std::filesystem::path& source, std::string_view target);

}  // namespace buildcheck
