#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The shield around the player character: one hit absorbed. The flag is class-wide so that a
// shield bought before a level outlives the scene until it is used or the player leaves.
class ShieldPlayerScript : public engine::Component {
public:
    inline static bool active = false;
    // The shield's visual around the character.
    engine::Ref<engine::GameObject> shieldGO;

    void ActiveShield();
    void RemoveShield();
    bool isOn() const { return active; }
};

}  // namespace game
