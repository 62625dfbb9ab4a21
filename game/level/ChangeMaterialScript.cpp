/*
 * Picks one of three materials from two flags, visible and steel. The public operations act on a
 * change of look and pass an index to Use, which swaps the renderer's material.
 */
#include "game/level/ChangeMaterialScript.h"

#include "engine/view/MeshRenderer.h"

namespace game {

namespace {

constexpr size_t kVisible = 0;
constexpr size_t kInvisible = 1;
constexpr size_t kSteel = 2;

}  // namespace

void ChangeMaterialScript::Invisible() {
    if (visible) {
        visible = false;
        Use(kInvisible);
    }
}

void ChangeMaterialScript::Visible() {
    if (steel) {
        Use(kSteel);
    } else if (!visible) {
        visible = true;
        Use(kVisible);
    }
}

void ChangeMaterialScript::Steel() {
    if (!steel) {
        // The visible flag is left alone here, so RemoveSteel can tell which look to go back to.
        steel = true;
        Use(kSteel);
    }
}

void ChangeMaterialScript::RemoveSteel() {
    if (steel) {
        steel = false;
        Use(visible ? kVisible : kInvisible);
    }
}

void ChangeMaterialScript::Use(size_t index) {
    // A scene short of materials keeps the look it has.
    if (myRenderer && index < allMaterials.size()) {
        myRenderer->material = allMaterials[index];
    }
}

}  // namespace game
