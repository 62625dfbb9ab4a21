#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/UiBehaviour.h"

#include <string>
#include <vector>

namespace engine {

// An on-screen pad (the jump button): down and touch-start when the first finger, key or
// script press lands, up when the last one lets go.
class TouchButton : public UiBehaviour {
public:
    // The name keys and input scripts press it by ("Jump" takes space and the south button,
    // "Throw" F and the west button).
    std::string buttonName = "Jump";
    std::vector<PersistentCall> onDown;
    std::vector<PersistentCall> onUp;
    std::vector<PersistentCall> onTouchStart;
    Event<> down;
    Event<> up;
    Event<> touchStart;

    bool isPressed() const { return pressed_; }

    // Held from outside the screen: keys and gamepad, and separately an input script.
    void SetExternalHeld(bool held);
    void SetScriptHeld(bool held);

    bool receivesPresses() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    int pointers_ = 0;
    bool external_ = false;
    bool script_ = false;
    bool pressed_ = false;
};

}  // namespace engine
