#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

// Hands the meshes of its object over to another one (a model broken up, its parts left behind
// as its body goes).
class ExtractMeshScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    // Filled by ExtractMesh: the renderers it moved.
    std::vector<engine::Ref<engine::MeshRenderer>> allItem;

    void ExtractMesh();
};

}  // namespace game
