#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The mission counters of one level. For now only the events the level state forwards, recorded
// in order; the counters and the star rules come with the missions.
class MissionsLevelScript : public engine::Component {
public:
    struct Call {
        std::string operation;
        int value = 0;  // IncreaseGold's amount; 0 for the others
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

    void IncreaseGold(int value);
    void CountJump();
    void ResetJump();
    void MonsterDead();
    void MonsterDeadElement();
    void IncreaseBox();
    void FindSecretArea();
    void IncreaseCircle();
};

}  // namespace game
