#include "game/progress/PanelEndScript.h"

#include "engine/core/GameObject.h"

namespace game {

void PanelEndScript::TimeGame(float newTime, int gold, int emerald) {
    timeGameCalls.push_back({newTime, gold, emerald, gameObject().activeInHierarchy()});
}

}  // namespace game
