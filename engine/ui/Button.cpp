/*
 * Pointer clicks and direct calls pass one gate, so a disabled button fires nothing.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    Click();
}

bool Button::Click() {
    if (!isActiveAndEnabled() || !isInteractable) {
        return false;
    }
    InvokeAll(onClick);
    clicked.Raise();
    return true;
}

}  // namespace engine
