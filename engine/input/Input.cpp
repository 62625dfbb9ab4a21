/*
 * Static front door to the current world's InputState: each query looks up the InputSystem through
 * Runtime::Current() and reads the state it last built. Codes, touch indexes and mouse buttons
 * outside the supported range answer with false, zero or a default Touch.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

const InputState& Input::state() {
    return Runtime::Current().GetOrCreateSystem<InputSystem>().state();
}

bool Input::GetKey(KeyCode key) {
    // The range test must come first: Count is one past the last bit, and bitset::test throws for
    // it.
    return key < KeyCode::Count && state().key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return key < KeyCode::Count && state().keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return key < KeyCode::Count && state().keyUp(key);
}

bool Input::GetButton(GamepadButton b) {
    return b < GamepadButton::Count && state().button(b);
}
bool Input::GetButtonDown(GamepadButton b) {
    return b < GamepadButton::Count && state().buttonDown(b);
}
bool Input::GetButtonUp(GamepadButton b) {
    return b < GamepadButton::Count && state().buttonUp(b);
}
float Input::GetAxis(GamepadAxis a) {
    return a < GamepadAxis::Count ? state().axis(a) : 0.0f;
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    // Negative values are caught before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

glm::vec2 Input::mousePosition() {
    return state().mousePosition;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && state().mouseHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && state().mouseDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && state().mouseUp;
}

}  // namespace engine
