#include "game/progress/MissionsLevelScript.h"

namespace game {

void MissionsLevelScript::IncreaseGold(int value) {
    gold += value;
}

void MissionsLevelScript::MonsterDead() {
    ++monsters;
}

void MissionsLevelScript::MonsterDeadElement() {
    ++elementMonsters;
}

void MissionsLevelScript::MonsterTNTDead() {
    ++tntMonsters;
}

void MissionsLevelScript::IncreaseBox() {
    ++boxes;
}

void MissionsLevelScript::FindSecretArea() {
    ++secretAreas;
}

void MissionsLevelScript::IncreaseCircle() {
    ++circles;
}

void MissionsLevelScript::CountJump() {
    ++jumps;
}

void MissionsLevelScript::ResetJump() {
    jumps = 0;
}

}  // namespace game
