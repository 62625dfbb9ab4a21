#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/view/Material.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

// Switches a model between its looks: seen, unseen, and steel. Steel wins over seen; the scene's
// wiring calls the operations.
class ChangeMaterialScript : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> myRenderer;
    // 0 visible, 1 invisible, 2 steel.
    std::vector<engine::Material> allMaterials;
    bool visible = true;
    bool steel = false;

    void Invisible();
    void Visible();
    void Steel();
    void RemoveSteel();

private:
    void Use(size_t index);
};

}  // namespace game
