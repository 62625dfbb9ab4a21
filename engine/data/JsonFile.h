#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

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

    // Whether an integer value fits in V, checked before narrowing so that a huge value cannot
    // wrap to a valid one.
    template <typename V>
    static bool IntegerFits(const nlohmann::json& j) {
        constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<V>::max());
        if (j.is_number_unsigned()) {
            return j.get<uint64_t>() <= kMax;
        }
        const auto v = j.get<int64_t>();
        if (v >= 0) {
            return static_cast<uint64_t>(v) <= kMax;
        }
        return std::is_signed_v<V> && v >= static_cast<int64_t>(std::numeric_limits<V>::min());
    }
    // Whether a number is finite and within the range of V (float or double), checked before
    // narrowing, which is undefined beyond it.
    template <typename V>
    static bool NumberFits(const nlohmann::json& j) {
        const double d = j.get<double>();
        return std::isfinite(d) && std::abs(d) <= std::numeric_limits<V>::max();
    }
    // Drops one file from that cache, for a tool that rewrites it while running (the fuzzers);
    // nothing may still hold a reference from ReadCached to it.
    static void Forget(const std::string& path);
};

}  // namespace engine
