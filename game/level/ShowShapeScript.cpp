/*
 * Looks up the object named "Tirlo" on waking and keeps it.
 */
#include "game/level/ShowShapeScript.h"

#include "engine/core/GameObject.h"

namespace game {

void ShowShapeScript::Awake() {
    player = engine::GameObject::Find("Tirlo");
}

}  // namespace game
