/*
 * Turns a power-up's upgrade level into its speed, duration, price and readiness to upgrade. The
 * queries go through Level, which reads the wallet found in Awake and clamps the result, and then
 * look in the tables: a current value is a running sum, a next gain is a single entry. Without a
 * wallet the level falls back to the saved default and CanLevelUp answers false.
 */
#include "game/progress/BonusSettingsScript.h"

#include "engine/core/GameObject.h"
#include "game/core/LongLivedService.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"

#include <algorithm>

namespace game {

namespace {

// Level L is worth entries 0 to L - 1; a table edited shorter counts only what it has.
template <typename T>
T SumTo(const std::vector<T>& table, int level) {
    // With the default glider speeds, level 3 gives 24 + 1 + 1 = 26. An empty table gives zero.
    T sum{};
    int last = std::min(level, static_cast<int>(table.size()));
    for (int i = 0; i < last; ++i) {
        sum += table[i];
    }
    return sum;
}

// The gain of the next level; nothing beyond the table (the top level).
template <typename T>
T EntryAt(const std::vector<T>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : T{};
}

}  // namespace

void BonusSettingsScript::Awake() {
    // An instance refused here keeps owner_ false, so its OnDestroy leaves the shared flag to the
    // instance that holds the claim.
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    owner_ = true;
    FindWallet();
}

void BonusSettingsScript::OnDestroy() {
    if (owner_) {
        exist = false;
    }
}

void BonusSettingsScript::FindWallet() {
    if (engine::GameObject* o = engine::GameObject::Find("GameSettings")) {
        settings = o->GetComponent<GameSettingsScript>();
    }
}

int BonusSettingsScript::Level(bonus currBonus) const {
    int level = 0;
    switch (currBonus) {
        case bonus::fly:
            level = settings ? settings->MyLevelSeagull() : SavedKeys::kLevelSeagull.defaultValue;
            break;
        case bonus::tnt:
            level = settings ? settings->MyLevelTNT() : SavedKeys::kLevelTNT.defaultValue;
            break;
        case bonus::nitro:
            level = settings ? settings->MyLevelNitro() : SavedKeys::kLevelNitro.defaultValue;
            break;
    }
    // A stored level out of range (an old or edited save) still reads a row of the tables.
    return std::clamp(level, 1, maxLevel);
}

int BonusSettingsScript::GetCurrSpeed(bonus currBonus) const {
    switch (currBonus) {
        case bonus::fly:
            return SumTo(speedSeagull, Level(currBonus));
        case bonus::nitro:
            return SumTo(speedNitro, Level(currBonus));
        case bonus::tnt:
            break;
    }
    return 0;
}

float BonusSettingsScript::GetCurrDuration(bonus currBonus) const {
    switch (currBonus) {
        case bonus::fly:
            return SumTo(durationSeagull, Level(currBonus));
        case bonus::tnt:
            return SumTo(useTnt, Level(currBonus));
        case bonus::nitro:
            return SumTo(durationNitro, Level(currBonus));
    }
    return 0.0f;
}

int BonusSettingsScript::GetNextSpeed(bonus currBonus) const {
    switch (currBonus) {
        case bonus::fly:
            // The level itself is the index of the next level's gain, because entry 0 belongs to
            // level 1. At level 8, index 8 is past the eight default entries, so the gain is 0.
            return EntryAt(speedSeagull, Level(currBonus));
        case bonus::nitro:
            return EntryAt(speedNitro, Level(currBonus));
        case bonus::tnt:
            break;
    }
    return 0;
}

float BonusSettingsScript::GetNextDuration(bonus currBonus) const {
    switch (currBonus) {
        case bonus::fly:
            return EntryAt(durationSeagull, Level(currBonus));
        case bonus::tnt:
            return EntryAt(useTnt, Level(currBonus));
        case bonus::nitro:
            return EntryAt(durationNitro, Level(currBonus));
    }
    return 0.0f;
}

int BonusSettingsScript::GetPrice(bonus currBonus) const {
    // Prices are indexed by the level the step starts from, one entry lower than the gains: going
    // from level 2 to 3 reads entry 1, 10 gold by default.
    return EntryAt(price, Level(currBonus) - 1);
}

bool BonusSettingsScript::CanLevelUp(bonus currBonus) const {
    if (!settings) {
        return false;
    }
    int cards = 0;
    switch (currBonus) {
        case bonus::fly:
            cards = settings->GetCurrentSeagull();
            break;
        case bonus::tnt:
            cards = settings->GetCurrentTNT();
            break;
        case bonus::nitro:
            cards = settings->GetCurrentNitro();
            break;
    }
    // The top level has no next step in the wallet's table.
    int index = Level(currBonus) - 1;
    // Level returns at least 1, so the index cannot be negative and only the upper end needs a
    // test. At level 3 the cards are held against entry 2, and having exactly that many is enough.
    const std::vector<int>& need = settings->levelUpRef;
    return index < static_cast<int>(need.size()) && cards >= need[index];
}

}  // namespace game
