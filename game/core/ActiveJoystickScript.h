#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Switches the joystick object on whenever its own object is switched on (the controls canvas
// coming back after a bonus explanation).
class ActiveJoystickScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> joystickGO;

    void OnEnable() override;
};

}  // namespace game
