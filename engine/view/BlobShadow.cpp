/*
 * Enabling enrols the shadow with the VisibilitySystem, creating that system if necessary;
 * disabling withdraws it if the system exists.
 */
#include "engine/view/BlobShadow.h"

#include "engine/view/VisibilitySystem.h"

namespace engine {

void BlobShadow::OnEnable() {
    Runtime::Current().GetOrCreateSystem<VisibilitySystem>().Add(*this);
}

void BlobShadow::OnDisable() {
    if (VisibilitySystem* system = Runtime::Current().FindSystem<VisibilitySystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine
