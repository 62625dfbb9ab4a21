/*
 * Activates go once, time seconds after Start; an unset go is skipped.
 */
#include "game/level/LateActivateScript.h"

#include "engine/core/GameObject.h"

namespace game {

void LateActivateScript::Start() {
    Invoke("LateActivate", time);
}

void LateActivateScript::LateActivate() {
    if (go) {
        go->SetActive(true);
    }
}

}  // namespace game
