#include "engine/view/MeshRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/view/BoundsMath.h"
#include "engine/view/ModelLibrary.h"
#include "engine/view/VisibilitySystem.h"

#include <utility>

namespace engine {

const Model& MeshRenderer::model() const {
    // Resolved lazily so a scene can set the field after construction and the game can swap
    // it; the name compare is cheap next to drawing.
    ModelLibrary& library = ModelLibrary::Instance();
    if (!model_ || resolvedName_ != mesh || resolvedGeneration_ != library.generation()) {
        model_ = library.Find(mesh);
        resolvedName_ = mesh;
        resolvedGeneration_ = library.generation();
    }
    return *model_;
}

void MeshRenderer::SetMesh(std::string name) {
    mesh = std::move(name);
}

const Bounds& MeshRenderer::localBounds() const {
    return model().bounds;
}

Bounds MeshRenderer::bounds() const {
    const Model& m = model();
    const Transform& t = transform();
    uint64_t stamp = t.worldStamp();
    if (stamp != boundsStamp_ || &m != boundsModel_ || resolvedGeneration_ != boundsGeneration_) {
        bounds_ = BoundsMath::Transformed(m.bounds, t.localToWorldMatrix());
        boundsStamp_ = stamp;
        boundsModel_ = &m;
        boundsGeneration_ = resolvedGeneration_;
    }
    return bounds_;
}

void MeshRenderer::OnEnable() {
    Runtime::Current().GetOrCreateSystem<VisibilitySystem>().Add(*this);
}

void MeshRenderer::OnDisable() {
    // A renderer that goes away is simply forgotten: its object is being switched off or
    // destroyed, so it gets no callback, and it starts unseen when it comes back.
    visible_ = false;
    if (VisibilitySystem* system = Runtime::Current().FindSystem<VisibilitySystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine
