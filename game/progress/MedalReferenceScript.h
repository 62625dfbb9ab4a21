#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

// The medal times of every level, on the long-lived object "MedalReference": per level, the
// wood, iron and gold times in whole seconds.
class MedalReferenceScript : public engine::Component {
public:
    // Entry 0 wood (shown only), 1 iron, 2 gold.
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
    // The one set of times every level uses for players of the A/B test group.
    std::vector<int> choosen;

    inline static bool exist = false;

    void Awake() override;
    void OnDestroy() override;

    // The level's medal times, or null for a level that has none.
    const std::vector<int>* GetTimer(int level) const;

    // Medal numbers, also the count of reward cards in the chest.
    static constexpr int kWood = 1;
    static constexpr int kIron = 2;
    static constexpr int kGold = 3;
    // The medal a time earns against a level's times: gold up to entry 2, iron up to entry 1,
    // else wood. A table without an entry cannot earn its medal.
    static int Judge(float time, const std::vector<int>& times);

private:
    bool owner_ = false;
};

}  // namespace game
