/*
 * Enlarges the touch controls once, at start, when the Android flag is set and the screen diagonal
 * is above a limit; in any other case the scene's sizes stay.
 */
#include "game/core/JoystickSizeScript.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace game {

namespace {
// Screens larger than this (inches) get the larger controls.
constexpr float kLargeScreenInches = 6.5f;
constexpr float kLargeJoystick = 190.0f;
constexpr float kLargeThumb = 80.0f;
constexpr float kLargeFakeThumb = 70.0f;

#if defined(__ANDROID__)
constexpr bool kBuiltForAndroid = true;
#else
constexpr bool kBuiltForAndroid = false;
#endif

void Resize(const engine::Ref<engine::RectTransform>& rect, float side) {
    if (rect) {
        rect->SetSize({side, side});
    }
}
}  // namespace

bool JoystickSizeScript::androidPlatform = kBuiltForAndroid;

float JoystickSizeScript::DeviceDiagonalSizeInInches() {
    const float dpi = engine::Application::dpi();
    // A screen that reports no density has no size to tell; keep the scene's controls.
    float inches = 0.0f;
    if (dpi > 0.0f) {
        const float w = static_cast<float>(engine::Application::screenWidth()) / dpi;
        const float h = static_cast<float>(engine::Application::screenHeight()) / dpi;
        // 1920 x 1080 pixels at 400 dpi are 4.8 by 2.7 inches, a diagonal of about 5.5, which
        // stays under the limit; 2560 x 1600 at 300 dpi gives about 10.1 and gets the larger
        // sizes.
        inches = std::sqrt(w * w + h * h);
    }
    engine::Log::Info("Getting device inches: {}", inches);
    return inches;
}

void JoystickSizeScript::Start() {
    // The platform flag is tested first, so elsewhere the screen is neither measured nor logged.
    if (!androidPlatform || DeviceDiagonalSizeInInches() <= kLargeScreenInches) {
        return;
    }
    Resize(joystick, kLargeJoystick);
    Resize(fjoystick, kLargeJoystick);
    Resize(thumb, kLargeThumb);
    Resize(fthumb, kLargeFakeThumb);
}

}  // namespace game
