/*
 * Enables or disables both joystick images through one helper that skips an unbound reference, so
 * either image may be missing.
 */
#include "game/core/ShowJoystickScript.h"

#include "engine/ui/Image.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) {
        image->SetEnabled(shown);
    }
}
}  // namespace

void ShowJoystickScript::ShowAll() {
    Show(joystick, true);
    Show(thumb, true);
}

void ShowJoystickScript::HideAll() {
    Show(joystick, false);
    Show(thumb, false);
}

}  // namespace game
