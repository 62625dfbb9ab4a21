/*
 * Switches the class-wide shield flag and its visual together; the flag changes even when no
 * visual is bound.
 */
#include "game/core/ShieldPlayerScript.h"

#include "engine/core/GameObject.h"

namespace game {

void ShieldPlayerScript::ActiveShield() {
    active = true;
    if (shieldGO) {
        shieldGO->SetActive(true);
    }
}

void ShieldPlayerScript::RemoveShield() {
    active = false;
    if (shieldGO) {
        shieldGO->SetActive(false);
    }
}

}  // namespace game
