#include "game/level/ExtractMeshScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/view/MeshRenderer.h"

namespace game {

void ExtractMeshScript::ExtractMesh() {
    if (!target) {
        return;
    }
    // Gathered first, then moved: moving while walking the hierarchy would skip some.
    allItem.clear();
    for (engine::MeshRenderer* renderer :
         gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Its own object stays: it holds this component and the moving is its children's.
        if (&renderer->gameObject() != &gameObject()) {
            allItem.emplace_back(renderer);
        }
    }
    for (const engine::Ref<engine::MeshRenderer>& renderer : allItem) {
        renderer->transform().SetParent(&target->transform(), true);
    }
}

}  // namespace game
