#pragma once

#include <array>
#include <string_view>

namespace game {

// The numbered texts every language shares: how many there are, which are reserved, and the
// two tables built into the game.
class StringTable {
public:
    static constexpr int kEntries = 148;
    // Slots kept free in every language; they hold no text.
    static constexpr std::array<int, 3> kReserved{2, 121, 146};

    using Texts = std::array<std::string_view, kEntries>;

    static bool IsReserved(int entry);
    static const Texts& English();
    static const Texts& French();
};

}  // namespace game
