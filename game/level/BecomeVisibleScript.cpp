/*
 * Switches a crab on when its mesh comes into view, unless it is marked disabled, and off when it
 * leaves.
 */
#include "game/level/BecomeVisibleScript.h"

#include "game/level/CrabeScript.h"

namespace game {

void BecomeVisibleScript::OnBecameVisible() {
    if (crabeScript && !crabeScript->disabled) {
        crabeScript->SetEnabled(true);
    }
}

void BecomeVisibleScript::OnBecameInvisible() {
    if (crabeScript) {
        crabeScript->SetEnabled(false);
    }
}

}  // namespace game
