#include "game/progress/MissionsLevelScript.h"

namespace game {

void MissionsLevelScript::IncreaseGold(int value) {
    calls.push_back({"IncreaseGold", value});
}

void MissionsLevelScript::MonsterDead() {
    calls.push_back({"MonsterDead"});
}

void MissionsLevelScript::MonsterDeadElement() {
    calls.push_back({"MonsterDeadElement"});
}

void MissionsLevelScript::IncreaseBox() {
    calls.push_back({"IncreaseBox"});
}

void MissionsLevelScript::FindSecretArea() {
    calls.push_back({"FindSecretArea"});
}

void MissionsLevelScript::IncreaseCircle() {
    calls.push_back({"IncreaseCircle"});
}

void MissionsLevelScript::CountJump() {
    calls.push_back({"CountJump", 0});
}

void MissionsLevelScript::ResetJump() {
    calls.push_back({"ResetJump", 0});
}

}  // namespace game
