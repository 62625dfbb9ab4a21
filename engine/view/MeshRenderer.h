#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/view/Material.h"

#include <string>

namespace engine {

struct Model;

// Draws a mesh (a primitive or a model of primitives, by name) with a material; the bounds it
// covers in the world decide when its object becomes visible or invisible.
class MeshRenderer : public Component {
public:
    std::string mesh = "box";
    Material material;
    bool castShadows = true;

    const Model& model() const;
    void SetMesh(std::string name);
    // Model-space bounds of the mesh.
    const Bounds& localBounds() const;
    // World-space box holding the mesh as placed by the transform.
    Bounds bounds() const;
    // Inside the view of at least one camera at the end of the last frame.
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VisibilitySystem;
    mutable const Model* model_ = nullptr;
    mutable std::string resolvedName_;
    mutable int resolvedGeneration_ = -1;
    bool visible_ = false;
};

}  // namespace engine
