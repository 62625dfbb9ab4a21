#pragma once

#include "game/progress/RewardChestScript.h"

namespace game {

// The reward chest's draws, apart from what shows them: the gold card's amount, the second and
// third cards' kinds and the cards a skin card gives. Every draw goes through the game's one
// random generator, so a seeded run draws the same chest.
class RewardDraw {
public:
    using loot = RewardChestScript::loot;

    // Uniform in [min, max).
    struct Range {
        int min;
        int max;
    };
    // 5-24 in world 1, 10-29, 15-34, 20-39 in worlds 2 to 4, 10-49 for any other level.
    static Range GoldOfLevel(int level);
    // A draw from 0 to 999 below this is a skin card rather than a boost.
    static int SkinThreshold(int level);

    static int Gold(int level);
    // The first chest after the tutorial always gives a normal skin card here.
    static loot Second(int level, bool firstChest);
    // Drawn again until it is not the second card's kind; `onDraw` hears every draw, repeats
    // included.
    template <typename OnDraw>
    static loot Third(int level, loot second, OnDraw onDraw) {
        loot kind = OneThird(level);
        onDraw(kind);
        while (kind == second) {
            kind = OneThird(level);
            onDraw(kind);
        }
        return kind;
    }
    // Cards of a skin card: 1-4 normal, 1-3 rare, 1-2 epic.
    static int SkinCards(loot kind);
    static bool IsSkin(loot kind);

private:
    static loot OneThird(int level);
    static loot Boost();
};

}  // namespace game
