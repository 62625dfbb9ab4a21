/*
 * Plays the start panel's slide-out animation, or does nothing without an animator.
 */
#include "game/menu/PanelStartScript.h"

#include "engine/anim/Animator.h"

namespace game {

void PanelStartScript::ClosePanel() {
    if (goPanel) {
        goPanel->Play("PanelStartGoOut");
    }
}

}  // namespace game
