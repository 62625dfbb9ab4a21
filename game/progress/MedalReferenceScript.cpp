/*
 * Holds the medal times and judges a run against them. Awake claims the single long-lived place,
 * GetTimer picks a table and Judge rates a time by it.
 */
#include "game/progress/MedalReferenceScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/LongLivedService.h"
#include "game/services/ABScript.h"

#include <iterator>

namespace game {

void MedalReferenceScript::Awake() {
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    owner_ = true;
}

// Only the instance that won the claim may release it; another one going away must leave the flag
// set.
void MedalReferenceScript::OnDestroy() {
    if (owner_) {
        exist = false;
    }
}

const std::vector<int>* MedalReferenceScript::GetTimer(int level) const {
    // Tested before the range, so the test group gets this table for any level number.
    if (ABScript::instance && ABScript::instance->choosen) {
        return &choosen;
    }
    const std::vector<int>* levels[] = {
        &level_1, &level_2,  &level_3,  &level_4,  &level_5,  &level_6,  &level_7,  &level_8,
        &level_9, &level_10, &level_11, &level_12, &level_13, &level_14, &level_15, &level_16};
    if (level < 1 || level > static_cast<int>(std::size(levels))) {
        return nullptr;
    }
    return levels[level - 1];
}

// The strictest medal is tried first. With times 60, 45 and 30, a run of 30.0 is gold, 30.01 iron
// and 45.5 wood.
int MedalReferenceScript::Judge(float time, const std::vector<int>& times) {
    constexpr size_t kIronEntry = 1;
    constexpr size_t kGoldEntry = 2;
    // Hundredths against whole seconds: a time equal to the gold time is gold.
    if (times.size() > kGoldEntry && time <= static_cast<float>(times[kGoldEntry])) {
        return kGold;
    }
    if (times.size() > kIronEntry && time <= static_cast<float>(times[kIronEntry])) {
        return kIron;
    }
    return kWood;
}

}  // namespace game
