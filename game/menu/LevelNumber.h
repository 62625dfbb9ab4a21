#pragma once

#include <optional>
#include <string_view>

namespace game {

// A level number kept as text (a map button's "7"): read strictly, so that a mistyped label
// launches nothing rather than level 0.
class LevelNumber {
public:
    // The whole text as a decimal level number; otherwise nothing, with a log line naming
    // `what` read it.
    static std::optional<int> FromText(std::string_view text, std::string_view what);
};

}  // namespace game
