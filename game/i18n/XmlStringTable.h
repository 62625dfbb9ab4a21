#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Reads a language asset: the elements named "string" anywhere in an XML document, in
// document order, each as its inner text (its own and its descendants' text, entities decoded).
class XmlStringTable {
public:
    struct Result {
        // The first `limit` entries.
        std::vector<std::string> entries;
        // Every "string" element of the document, kept or not.
        size_t found = 0;
        // Why the document could not be read; empty when it was.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // Deeper elements make the document unreadable: real assets nest three levels, and the
    // walk over them recurses.
    static constexpr int kMaxDepth = 64;

    static Result Parse(std::string_view xml, size_t limit);
    static Result ReadFile(const std::string& path, size_t limit);
};

}  // namespace game
