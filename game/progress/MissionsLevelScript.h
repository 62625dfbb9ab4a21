#pragma once

#include "engine/core/Component.h"

namespace game {

// The mission counters of one level, fed by the level state and the player. The star rules that
// read them come with the missions.
class MissionsLevelScript : public engine::Component {
public:
    int gold = 0;
    int monsters = 0;
    int elementMonsters = 0;
    // Crabs stomped during a ground pound.
    int tntMonsters = 0;
    int boxes = 0;
    int secretAreas = 0;
    int circles = 0;
    // Jumps of this life: a revive starts again from none.
    int jumps = 0;

    void IncreaseGold(int value);
    void CountJump();
    void ResetJump();
    void MonsterDead();
    void MonsterDeadElement();
    void MonsterTNTDead();
    void IncreaseBox();
    void FindSecretArea();
    void IncreaseCircle();
};

}  // namespace game
