#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

// Larger touch controls on phones with a large screen and on tablets.
class JoystickSizeScript : public engine::Component {
public:
    engine::Ref<engine::RectTransform> joystick;
    engine::Ref<engine::RectTransform> thumb;
    engine::Ref<engine::RectTransform> fjoystick;
    engine::Ref<engine::RectTransform> fthumb;

    // The sizes change only on Android; true in an Android build, settable for tests.
    static bool androidPlatform;

    void Start() override;

    // The screen diagonal in inches, from its pixel size and density (0 without a density).
    float DeviceDiagonalSizeInInches();
};

}  // namespace game
