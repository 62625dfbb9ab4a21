/*
 * Merges a pointer count, an external hold and a script hold into one pressed state. Each entry
 * point updates its own source and calls Refresh, which raises events only when the combined state
 * flips: a key let go under a resting finger sends nothing.
 */
#include "engine/input/TouchButton.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

void TouchButton::Refresh() {
    bool pressed = pointers_ > 0 || external_ || script_;
    if (pressed == pressed_) {
        return;
    }
    // Stored before the handlers run, so that one reading isPressed sees the new state.
    pressed_ = pressed;
    if (pressed) {
        InvokeAll(onTouchStart);
        touchStart.Raise();
        InvokeAll(onDown);
        down.Raise();
    } else {
        InvokeAll(onUp);
        up.Raise();
    }
}

void TouchButton::SetExternalHeld(bool held) {
    external_ = held;
    Refresh();
}

void TouchButton::SetScriptHeld(bool held) {
    script_ = held;
    Refresh();
}

void TouchButton::OnPointerDown(const PointerEvent& /*event*/) {
    ++pointers_;
    Refresh();
}

void TouchButton::OnPointerUp(const PointerEvent& /*event*/) {
    // From -1 the next press would only reach 0 and go unnoticed.
    if (pointers_ > 0) {
        --pointers_;
    }
    Refresh();
}

void TouchButton::OnEnable() {
    UiBehaviour::OnEnable();
    Runtime::Current().GetOrCreateSystem<InputSystem>().Add(*this);
}

void TouchButton::OnDisable() {
    UiBehaviour::OnDisable();
    pointers_ = 0;
    external_ = false;
    script_ = false;
    // With the sources cleared, this sends the up if the button was down.
    Refresh();
    if (InputSystem* input = Runtime::Current().FindSystem<InputSystem>()) {
        input->Remove(*this);
    }
}

}  // namespace engine
