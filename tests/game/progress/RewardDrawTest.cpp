/*
 * Checks the odds behind the chest's cards by drawing many times and comparing the shares with the
 * expected ones. Gold depends on the level, the second card on the level and on whether it is the
 * first chest, and the third card on the second, whose kind it must not repeat. Each test seeds
 * the shared random generator with a number of its own, so its draws do not depend on which tests
 * ran before.
 */
#include "game/progress/RewardDraw.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace game {
namespace {

using loot = RewardDraw::loot;

// Enough draws for the tolerances: a share of 0.85 typically strays by about 0.002 here, well
// inside 0.01.
constexpr int kChests = 40000;

TEST(RewardDraw, GoldCoversItsWorldsRangeEndToEnd) {
    engine::Random::InitState(11);
    struct Case {
        int level;
        int min;
        int max;
    };
    // Levels go in fours with the range rising by 5 each time, and both ends of each group are
    // tried. Level 17 lies past the groups and has a wider range.
    const Case cases[] = {{1, 5, 24},   {4, 5, 24},   {5, 10, 29},  {8, 10, 29}, {9, 15, 34},
                          {12, 15, 34}, {13, 20, 39}, {16, 20, 39}, {17, 10, 49}};
    for (const Case& c : cases) {
        int low = 1000;
        int high = -1;
        for (int i = 0; i < 5000; ++i) {
            const int gold = RewardDraw::Gold(c.level);
            low = std::min(low, gold);
            high = std::max(high, gold);
        }
        // An exact match needs both ends to be drawn, which 5000 tries over at most 40 values make
        // all but certain.
        EXPECT_EQ(low, c.min) << "level " << c.level;
        EXPECT_EQ(high, c.max) << "level " << c.level;
    }
}

TEST(RewardDraw, SecondCardOddsFollowTheWorld) {
    engine::Random::InitState(12);
    struct Case {
        int level;
        double rare;
        double boost;
    };
    // The emerald keeps 0.10 throughout, and what the rare skin loses the boosts gain: 0.10 + 0.85
    // + 0.05 = 1 at level 2.
    const Case cases[] = {{2, 0.85, 0.05}, {6, 0.80, 0.10}, {11, 0.75, 0.15}, {16, 0.70, 0.20}};
    for (const Case& c : cases) {
        std::map<loot, int> drawn;
        for (int i = 0; i < kChests; ++i) {
            ++drawn[RewardDraw::Second(c.level, false)];
        }
        const double n = kChests;
        EXPECT_NEAR(drawn[loot::emerald] / n, 0.10, 0.01) << c.level;
        EXPECT_NEAR(drawn[loot::skin_rare] / n, c.rare, 0.01) << c.level;
        const int boosts = drawn[loot::shield] + drawn[loot::sleep] + drawn[loot::speed];
        EXPECT_NEAR(boosts / n, c.boost, 0.01) << c.level;
        for (loot boost : {loot::shield, loot::sleep, loot::speed}) {
            // A wider tolerance, because at level 2 only about 2000 of the draws are boosts.
            EXPECT_NEAR(drawn[boost] / static_cast<double>(boosts), 1.0 / 3.0, 0.05) << c.level;
        }
        // Nothing else: no gold, lives, power-up cards or other skins.
        EXPECT_EQ(drawn.size(), 5u) << c.level;
    }
}

TEST(RewardDraw, TheFirstChestsSecondCardIsAlwaysANormalSkin) {
    engine::Random::InitState(13);
    for (int level : {1, 8, 16}) {
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(RewardDraw::Second(level, true), loot::skin_normal) << level;
        }
    }
}

TEST(RewardDraw, TheThirdCardNeverRepeatsTheSecondsKindAndEveryDrawIsHeard) {
    engine::Random::InitState(14);
    for (loot second : {loot::emerald, loot::skin_normal, loot::skin_rare, loot::shield,
                        loot::sleep, loot::speed}) {
        std::map<loot, int> drawn;
        int heard = 0;
        for (int i = 0; i < 5000; ++i) {
            loot last = loot::gold;
            // The callback hears each draw, including those thrown away for repeating the second
            // card. The last one heard must be the one returned, and redraws can take the count
            // above 5000.
            const loot third = RewardDraw::Third(16, second, [&](loot kind) {
                ++heard;
                last = kind;
            });
            ASSERT_NE(third, second);
            ASSERT_EQ(third, last);
            ++drawn[third];
        }
        // Uses count, as [] would add the very entry that must be missing.
        EXPECT_EQ(drawn.count(loot::emerald), 0u);
        EXPECT_GE(heard, 5000);
        if (second == loot::skin_rare) {
            // After a rare skin: a normal or epic skin, or a boost.
            EXPECT_GT(drawn[loot::skin_normal], 0);
            EXPECT_GT(drawn[loot::skin_epic], 0);
            EXPECT_GT(drawn[loot::shield] + drawn[loot::sleep] + drawn[loot::speed], 0);
        }
    }
}

TEST(RewardDraw, ThirdCardSkinsSplitHalfNormalAThirdRareTheRestEpic) {
    engine::Random::InitState(15);
    std::map<loot, int> drawn;
    // A second card no third draw can give, so nothing is redrawn.
    for (int i = 0; i < kChests; ++i) {
        ++drawn[RewardDraw::Third(1, loot::emerald, [](loot) {})];
    }
    const double skins = drawn[loot::skin_normal] + drawn[loot::skin_rare] + drawn[loot::skin_epic];
    EXPECT_NEAR(skins / kChests, 0.95, 0.01);
    // Shares of the skins alone, not of all cards: 0.50 here is about 0.475 of all draws.
    EXPECT_NEAR(drawn[loot::skin_normal] / skins, 0.50, 0.015);
    EXPECT_NEAR(drawn[loot::skin_rare] / skins, 0.35, 0.015);
    EXPECT_NEAR(drawn[loot::skin_epic] / skins, 0.15, 0.015);
}

TEST(RewardDraw, SkinCardsGiveOneToFourNormalThreeRareTwoEpic) {
    engine::Random::InitState(16);
    struct Case {
        loot kind;
        int most;
    };
    for (const Case& c :
         {Case{loot::skin_normal, 4}, Case{loot::skin_rare, 3}, Case{loot::skin_epic, 2}}) {
        std::map<int, int> cards;
        for (int i = 0; i < 2000; ++i) {
            ++cards[RewardDraw::SkinCards(c.kind)];
        }
        // The map is sorted, so its first and last keys are the fewest and the most cards. A size
        // equal to the most shows that each number between came up as well.
        EXPECT_EQ(cards.begin()->first, 1);
        EXPECT_EQ(cards.rbegin()->first, c.most);
        EXPECT_EQ(static_cast<int>(cards.size()), c.most);
    }
}

}  // namespace
}  // namespace game
