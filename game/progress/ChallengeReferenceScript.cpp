/*
 * Holds the challenge times of sixteen levels and hands them out by level number; the instance
 * that wins the claim in Awake is the one that clears the flag when destroyed.
 */
#include "game/progress/ChallengeReferenceScript.h"

#include "game/core/LongLivedService.h"

#include <iterator>

namespace game {

void ChallengeReferenceScript::Awake() {
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    owner_ = true;
}

void ChallengeReferenceScript::OnDestroy() {
    if (owner_) {
        exist = false;
    }
}

const std::vector<int>* ChallengeReferenceScript::GetTimer(int level) const {
    // The order of this list is the level order: level 1 is entry 0, and levels 0 and 17 give
    // null. The pointer leads into this component, so it must not outlive it.
    const std::vector<int>* levels[] = {
        &level_1, &level_2,  &level_3,  &level_4,  &level_5,  &level_6,  &level_7,  &level_8,
        &level_9, &level_10, &level_11, &level_12, &level_13, &level_14, &level_15, &level_16};
    if (level < 1 || level > static_cast<int>(std::size(levels))) {
        return nullptr;
    }
    return levels[level - 1];
}

}  // namespace game
