#include "game/menu/LevelNumber.h"

#include "engine/core/Log.h"

#include <charconv>

namespace game {

std::optional<int> LevelNumber::FromText(std::string_view text, std::string_view what) {
    int level = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, level);
    // from_chars takes a leading minus and stops at the first foreign character: neither is
    // a level.
    if (text.empty() || error != std::errc() || stop != end || text.front() == '-' || level < 1) {
        engine::Log::Warning("{}: '{}' is not a level number; ignored", what, text);
        return std::nullopt;
    }
    return level;
}

}  // namespace game
