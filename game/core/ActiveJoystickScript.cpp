/*
 * Turns the referenced joystick object on at each enable, and never off.
 */
#include "game/core/ActiveJoystickScript.h"

#include "engine/core/GameObject.h"

namespace game {

void ActiveJoystickScript::OnEnable() {
    if (joystickGO) {
        joystickGO->SetActive(true);
    }
}

}  // namespace game
