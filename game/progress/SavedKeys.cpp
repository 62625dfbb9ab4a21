/*
 * Builds the preference keys that contain a number or a name, by plain substitution with no range
 * check. Existing saves are stored under these exact spellings, so changing a format would leave
 * old values unread and send readers back to the defaults.
 */
#include "game/progress/SavedKeys.h"

#include <fmt/format.h>

namespace game {

std::string SavedKeys::UnlockLevel(int level) {
    return fmt::format("unlock_level_{}", level);
}

std::string SavedKeys::NewUnlockLevel(int level) {
    return fmt::format("newunlock_level_{}", level);
}

std::string SavedKeys::ForceUnlock(int level) {
    return fmt::format("force_unlock_{}", level);
}

std::string SavedKeys::MissionSlot(int level, int slot) {
    // Level first, then slot: level 1, slot 2 is "level_1_2".
    return fmt::format("level_{}_{}", level, slot);
}

std::string SavedKeys::BestRecord(int level) {
    return fmt::format("best_record{}", level);
}

std::string SavedKeys::LevelEmerald(int level, int emerald) {
    // The level leads here, so level 2, emerald 1 is "2level1".
    return fmt::format("{}level{}", level, emerald);
}

std::string SavedKeys::CollectibleStar(int star) {
    return fmt::format("stars_{}", star);
}

std::string SavedKeys::SecretLevelCount(int level) {
    return fmt::format("SecretLevel{}", level);
}

std::string SavedKeys::SecretLevelArea(int level, int area) {
    return fmt::format("SecretLevel{}_{}", level, area);
}

std::string SavedKeys::SkinsValue(std::string_view skin) {
    return fmt::format("skins_value_{}", skin);
}

std::string SavedKeys::SkinsUnlocked(std::string_view skin) {
    return fmt::format("skins_unlocked_{}", skin);
}

std::string SavedKeys::Cards(std::string_view slot) {
    // One letter apart from Card's prefix, yet a separate value.
    return fmt::format("cards_{}", slot);
}

std::string SavedKeys::Card(std::string_view slot) {
    return fmt::format("card_{}", slot);
}

}  // namespace game
