#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

// Hash for maps keyed by std::string that are searched with std::string_view.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace engine
