/*
 * Translates SDL events into the engine's input: keys, gamepad buttons and pointer events are
 * queued on the InputSystem, while stick and trigger positions are set directly. Handle is the
 * entry point; it maps codes through the KeyFor, ButtonFor and AxisFor tables and turns positions
 * into drawable pixels counted from the bottom left. The object also owns the open controllers,
 * which it opens and closes as SDL reports them coming and going.
 */
#include "host/desktop/DesktopInput.h"

#include "engine/input/InputCodes.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEvent.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace host {
namespace {

// Full stick deflection in SDL's units.
constexpr float kAxisMax = 32767.0f;

// Window points (top left) to drawable pixels from the bottom left.
glm::vec2 ToScreen(float x, float y, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // With a 1280x720 window and a 2560x1440 drawable, the point (100, 50) becomes (200, 1340). A
    // window size of zero keeps the scale at 1 instead of dividing by zero.
    float sx = windowSize.x > 0
                   ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x)
                   : 1.0f;
    float sy = windowSize.y > 0
                   ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y)
                   : 1.0f;
    return {x * sx, static_cast<float>(drawableSize.y) - y * sy};
}

}  // namespace

// Opens the controllers already plugged in. SDL may announce the same ones again through added
// events, which OpenController tolerates.
DesktopInput::DesktopInput() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        OpenController(i);
    }
}

// Closing needs SDL still running, so this object must be destroyed before SDL_Quit.
DesktopInput::~DesktopInput() {
    for (SDL_GameController* controller : controllers_) {
        SDL_GameControllerClose(controller);
    }
}

// A device index is just a place in SDL's current list and shifts as devices come and go; the
// instance id stays the same while a device is connected, so duplicates are found by that.
void DesktopInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) {
            return;
        }
    }
    // A controller that fails to open is left out, so the list never holds a null.
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(controller);
    }
}

// Takes an instance id, not a device index, and tells whether the device was one opened here.
bool DesktopInput::CloseController(SDL_JoystickID id) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            SDL_GameControllerClose(*it);
            // Erasing invalidates the iterator, so the loop must be left at once.
            controllers_.erase(it);
            return true;
        }
    }
    return false;
}

// Scancodes stand for places on the keyboard, so W, A, S and D keep their shape on layouts that
// print other letters there. A key missing from the table gives nullopt, which Handle reports as
// not handled.
std::optional<engine::KeyCode> DesktopInput::KeyFor(SDL_Scancode scancode) {
    using engine::KeyCode;
    switch (scancode) {
        case SDL_SCANCODE_W:
            return KeyCode::W;
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_S:
            return KeyCode::S;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_F:
            return KeyCode::F;
        case SDL_SCANCODE_ESCAPE:
        // The back key acts as Escape.
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_F11:
            return KeyCode::F11;
        default:
            return std::nullopt;
    }
}

// The face buttons become positions: SDL's A is the bottom one, South, and its Y the top one,
// North.
std::optional<engine::GamepadButton> DesktopInput::ButtonFor(int sdlButton) {
    using engine::GamepadButton;
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// Sticks and triggers share one table; their differing ranges and directions are dealt with in
// AxisValue.
std::optional<engine::GamepadAxis> DesktopInput::AxisFor(int sdlAxis) {
    using engine::GamepadAxis;
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

float DesktopInput::AxisValue(int sdlAxis, int value) {
    // SDL's axis values run from -32768 to 32767, so the lowest one divides to just under -1 and
    // has to be clamped. Triggers report from 0 up and so end between 0 and 1.
    float v = std::clamp(static_cast<float>(value) / kAxisMax, -1.0f, 1.0f);
    // SDL's sticks grow downwards; the engine's y is up.
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTY || sdlAxis == SDL_CONTROLLER_AXIS_RIGHTY) {
        // A left stick pushed fully down reads 32767, which becomes 1 and then -1.
        v = -v;
    }
    return v;
}

// The result says whether this kind of event belongs to input, not whether anything was queued: an
// unmapped gamepad button still returns true, while the first press of an unmapped key returns
// false.
bool DesktopInput::Handle(const SDL_Event& event, engine::InputSystem& input, glm::ivec2 windowSize,
                          glm::ivec2 drawableSize) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The engine is told of a key's press and release, not of the repeats between them.
            // This comes before the lookup, so repeats of unmapped keys count as handled too.
            if (event.key.repeat) {
                return true;
            }
            if (auto key = KeyFor(event.key.keysym.scancode)) {
                input.QueueKey(*key, event.type == SDL_KEYDOWN);
                return true;
            }
            return false;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event's which is a device index, but in the removed event below it is an
            // instance id; the two must not be swapped.
            OpenController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Removing a device that was never opened here releases nothing.
            if (CloseController(event.cdevice.which)) {
                // A pulled controller must not leave the character running or a button held.
                input.QueueReleaseAll();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // The event's controller id is not passed on, so every open controller drives the same
            // axes and buttons.
            if (auto axis = AxisFor(event.caxis.axis)) {
                input.SetGamepadAxis(*axis, AxisValue(event.caxis.axis, event.caxis.value));
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = ButtonFor(event.cbutton.button)) {
                input.QueueGamepadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        // Touches also arrive as synthetic mouse events; those are dropped, the fingers count.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other mouse buttons are swallowed without reaching the engine.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                glm::vec2 at =
                    ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                             windowSize, drawableSize);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    input.QueuePointerDown(engine::PointerEvent::kMouse, at);
                } else {
                    input.QueuePointerUp(engine::PointerEvent::kMouse, at);
                }
            }
            return true;
        case SDL_MOUSEMOTION:
            // Moves are sent whether or not a button is down.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.QueuePointerMove(
                    engine::PointerEvent::kMouse,
                    ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                             windowSize, drawableSize));
            }
            return true;
        // The y is flipped to count from the bottom: 0.25 on a drawable 720 high becomes 540.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch coordinates are 0..1 of the window.
            glm::vec2 at(event.tfinger.x * static_cast<float>(drawableSize.x),
                         (1.0f - event.tfinger.y) * static_cast<float>(drawableSize.y));
            // SDL's finger ids are 64 bits wide; keeping the low 31 gives an int that is never
            // negative and is the same for a finger's press, moves and release.
            int id = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
            if (event.type == SDL_FINGERDOWN) {
                input.QueuePointerDown(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input.QueuePointerMove(id, at);
            } else {
                input.QueuePointerUp(id, at);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace host
