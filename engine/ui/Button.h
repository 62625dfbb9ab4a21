#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace engine {

// A pressable UI element: a click calls its scene bindings, then its typed event.
class Button : public UiBehaviour {
public:
    bool isInteractable = true;
    // False: the keys and the d-pad pass it by, as they would a backdrop that closes its pop-up
    // on a tap and would otherwise take the first focus, lying under the screen's centre.
    bool navigable = true;
    std::vector<PersistentCall> onClick;
    Event<> clicked;

    bool interactable() const override { return isInteractable; }
    void SetInteractable(bool value) { isInteractable = value; }
    bool receivesPresses() const override { return true; }
    void OnPointerClick(const PointerEvent& event) override;

    // Clicks the button as a press would, if it is active and interactable.
    bool Click();
};

}  // namespace engine
