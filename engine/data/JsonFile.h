#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Reads content JSON; a missing file, a syntax error, a number out of range or nesting deeper
// than kMaxDepth throws ContentError naming the file.
class JsonFile {
public:
    // Far beyond any real content, far below what would exhaust the stack of a recursive reader.
    static constexpr int kMaxDepth = 256;
    // How much of a value an error message quotes.
    static constexpr size_t kExcerptLength = 80;

    static nlohmann::json Read(const std::string& path);
    // The same, parsed once per path for the life of the process (content does not change).
    static const nlohmann::json& ReadCached(const std::string& path);
    // Parses text that came from `path`, with the same checks as Read.
    static nlohmann::json Parse(const std::string& text, const std::string& path);
    // The start of a value's JSON text, for error messages: at most kExcerptLength characters
    // and "..." however large or deep the value is.
    static std::string Excerpt(const nlohmann::json& value);
};

}  // namespace engine
