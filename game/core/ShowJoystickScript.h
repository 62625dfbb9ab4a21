#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

// Shows and hides the joystick's two images (bound to the stick's press and release).
class ShowJoystickScript : public engine::Component {
public:
    engine::Ref<engine::Image> joystick;
    engine::Ref<engine::Image> thumb;

    void ShowAll();
    void HideAll();
};

}  // namespace game
