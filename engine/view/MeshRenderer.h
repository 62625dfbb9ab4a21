#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/view/Material.h"

#include <cstdint>
#include <string>

namespace engine {

struct Model;
class VisibilitySystem;

// Draws a mesh (a primitive or a model of primitives, by name) with a material; the bounds it
// covers in the world decide when its object becomes visible or invisible.
class MeshRenderer : public Component {
public:
    static constexpr uint32_t kRole = kRoleMeshRenderer;
    using RoleOwner = MeshRenderer;
    MeshRenderer() { AddRole(kRole); }
    std::string mesh = "box";
    Material material;
    bool castShadows = true;

    const Model& model() const;
    void SetMesh(std::string name);
    // Model-space bounds of the mesh.
    const Bounds& localBounds() const;
    // World-space box holding the mesh as placed by the transform (kept until either changes).
    Bounds bounds() const;
    // Inside the view of at least one camera at the end of the last frame.
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VisibilitySystem;
    friend class StillGrid;
    mutable const Model* model_ = nullptr;
    mutable std::string resolvedName_;
    mutable int resolvedGeneration_ = -1;
    mutable Bounds bounds_;
    mutable const Model* boundsModel_ = nullptr;
    mutable int boundsGeneration_ = -1;
    mutable uint64_t boundsStamp_ = 0;
    bool visible_ = false;
    // The visibility system's bookkeeping: registration order, where the renderer is kept
    // (a grid cell once it has stood still, else the moving list), and the last passes that
    // saw it moved and in view.
    VisibilitySystem* view_ = nullptr;
    uint64_t order_ = 0;
    int gridCell_ = -1;
    int gridSlot_ = -1;
    int movingSlot_ = -1;
    int quietFrames_ = 0;
    uint64_t movedPass_ = 0;
    uint64_t seenPass_ = 0;
};

}  // namespace engine
