/*
 * Pins the exact text of the keys under which progress is saved, since a changed key would no
 * longer find values stored under the old one. One test compares built keys with literal strings,
 * the other searches a range of levels for keys that collide.
 */
#include "game/progress/SavedKeys.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game {
namespace {

using SavedKeysTest = test::GameTestFixture;

TEST_F(SavedKeysTest, BuiltKeysWriteNumbersWithoutPaddingOrSeparators) {
    struct Case {
        std::string built;
        std::string expected;
    };
    // The formats are not uniform: best_record7 has no separator, and 5level2 puts its first
    // number in front of the word.
    const Case cases[] = {
        {SavedKeys::MissionSlot(3, 0), "level_3_0"},
        {SavedKeys::MissionSlot(13, 0), "level_13_0"},
        {SavedKeys::UnlockLevel(12), "unlock_level_12"},
        {SavedKeys::NewUnlockLevel(4), "newunlock_level_4"},
        {SavedKeys::ForceUnlock(8), "force_unlock_8"},
        {SavedKeys::BestRecord(7), "best_record7"},
        {SavedKeys::LevelEmerald(5, 2), "5level2"},
        {SavedKeys::CollectibleStar(31), "stars_31"},
        {SavedKeys::SecretLevelCount(11), "SecretLevel11"},
        {SavedKeys::SkinsValue("Render_Base_Skin"), "skins_value_Render_Base_Skin"},
        {SavedKeys::SkinsUnlocked("Render_Base_Skin"), "skins_unlocked_Render_Base_Skin"},
        {SavedKeys::Cards("a"), "cards_a"},
        {SavedKeys::Card("c"), "card_c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.built, c.expected);
    }
}

TEST_F(SavedKeysTest, SecretAreaFlagsNeverShareAKeyWithTheCounts) {
    // Without a separator, level 1 area 1 would overwrite the count of level 11.
    std::set<std::string> counts;
    // A set drops duplicates, so a size of 198 for 99 levels with two areas proves that the flags
    // also differ among themselves.
    std::set<std::string> flags;
    for (int level = 1; level <= 99; ++level) {
        counts.insert(SavedKeys::SecretLevelCount(level));
        for (int area = 1; area <= 2; ++area) {
            flags.insert(SavedKeys::SecretLevelArea(level, area));
        }
    }
    EXPECT_EQ(flags.size(), 99u * 2u);
    for (const std::string& flag : flags) {
        EXPECT_EQ(counts.count(flag), 0u) << flag;
    }
    EXPECT_NE(SavedKeys::SecretLevelArea(1, 1), SavedKeys::SecretLevelCount(11));
    EXPECT_NE(SavedKeys::SecretLevelArea(1, 2), SavedKeys::SecretLevelCount(12));
    // Both pairs would end in 112 if level and area were written without something between them.
    EXPECT_NE(SavedKeys::SecretLevelArea(1, 12), SavedKeys::SecretLevelArea(11, 2));
}

}  // namespace
}  // namespace game
