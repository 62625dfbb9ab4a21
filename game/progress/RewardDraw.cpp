/*
 * Turns random numbers into card contents by comparing them with thresholds that depend on the
 * level. Second and OneThird test for a skin and otherwise fall through to Boost. No state is kept
 * here between calls, so in a seeded run the number and order of generator calls decide the
 * result.
 */
#include "game/progress/RewardDraw.h"

#include "engine/core/Random.h"

namespace game {

namespace {

constexpr int kDrawSpan = 1000;
// Second card: below this an emerald.
constexpr int kEmeraldBelow = 100;
// The first chest's second card draws this, a skin card in every world.
constexpr int kFirstChestDraw = 200;
// Third card's skin, out of 100: below 50 normal, below 85 rare, else epic.
constexpr int kNormalBelow = 50;
constexpr int kRareBelow = 85;

}  // namespace

RewardDraw::Range RewardDraw::GoldOfLevel(int level) {
    if (level >= 1 && level <= 4) {
        return {5, 25};
    }
    if (level >= 5 && level <= 8) {
        return {10, 30};
    }
    if (level >= 9 && level <= 12) {
        return {15, 35};
    }
    if (level >= 13 && level <= 16) {
        return {20, 40};
    }
    return {10, 50};
}

// There is no lower bound: level 0 takes 950 here, while GoldOfLevel sends it to its fallback
// range.
int RewardDraw::SkinThreshold(int level) {
    if (level <= 4) {
        return 950;
    }
    if (level <= 8) {
        return 900;
    }
    if (level <= 12) {
        return 850;
    }
    return 800;
}

int RewardDraw::Gold(int level) {
    const Range range = GoldOfLevel(level);
    return engine::Random::Range(range.min, range.max);
}

RewardDraw::loot RewardDraw::Boost() {
    switch (engine::Random::Range(0, 3)) {
        case 0:
            return loot::shield;
        case 1:
            return loot::sleep;
        default:
            return loot::speed;
    }
}

RewardDraw::loot RewardDraw::Second(int level, bool firstChest) {
    int a = engine::Random::Range(0, kDrawSpan);
    // The number is drawn first and then replaced, so a first chest advances the generator as far
    // here as any other.
    if (firstChest) {
        a = kFirstChestDraw;
    }
    if (a < kEmeraldBelow) {
        return loot::emerald;
    }
    // At level 1, 100 to 949 is a skin and 950 to 999 a boost.
    if (a < SkinThreshold(level)) {
        return firstChest ? loot::skin_normal : loot::skin_rare;
    }
    return Boost();
}

// The rarity needs a second number, drawn only for a skin. At level 10, 849 passes the threshold
// of 850 and a following 85 gives an epic, while 850 gives a boost.
RewardDraw::loot RewardDraw::OneThird(int level) {
    const int a = engine::Random::Range(0, kDrawSpan);
    if (a < SkinThreshold(level)) {
        const int b = engine::Random::Range(0, 100);
        if (b < kNormalBelow) {
            return loot::skin_normal;
        }
        return b < kRareBelow ? loot::skin_rare : loot::skin_epic;
    }
    return Boost();
}

int RewardDraw::SkinCards(loot kind) {
    switch (kind) {
        case loot::skin_normal:
            return engine::Random::Range(1, 5);
        case loot::skin_rare:
            return engine::Random::Range(1, 4);
        // Every kind but normal and rare lands here, so callers check IsSkin first.
        default:
            return engine::Random::Range(1, 3);
    }
}

bool RewardDraw::IsSkin(loot kind) {
    return kind == loot::skin_normal || kind == loot::skin_rare || kind == loot::skin_epic;
}

}  // namespace game
