#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

// The daily challenge's own times, beside the medal times on the long-lived "MedalReference":
// per level, in whole seconds, read as the medal times are (entry 0 wood, shown only; 1 iron;
// 2 gold).
class ChallengeReferenceScript : public engine::Component {
public:
    std::vector<int> level_1;
    std::vector<int> level_2;
    std::vector<int> level_3;
    std::vector<int> level_4;
    std::vector<int> level_5;
    std::vector<int> level_6;
    std::vector<int> level_7;
    std::vector<int> level_8;
    std::vector<int> level_9;
    std::vector<int> level_10;
    std::vector<int> level_11;
    std::vector<int> level_12;
    std::vector<int> level_13;
    std::vector<int> level_14;
    std::vector<int> level_15;
    std::vector<int> level_16;

    inline static bool exist = false;

    void Awake() override;
    void OnDestroy() override;

    // The level's challenge times, or null outside levels 1 to 16.
    const std::vector<int>* GetTimer(int level) const;

private:
    bool owner_ = false;
};

}  // namespace game
