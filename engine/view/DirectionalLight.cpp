/*
 * Gives the light's direction from its transform and enrols it in the VisibilitySystem while
 * enabled; that system also chooses the light main() returns.
 */
#include "engine/view/DirectionalLight.h"

#include "engine/core/Transform.h"
#include "engine/view/VisibilitySystem.h"

namespace engine {

glm::vec3 DirectionalLight::direction() const {
    return glm::normalize(transform().forward());
}

DirectionalLight* DirectionalLight::main() {
    Runtime* runtime = Runtime::CurrentOrNull();
    // Both lookups can yield null, so asking for the light creates neither a runtime nor a system.
    VisibilitySystem* system = runtime ? runtime->FindSystem<VisibilitySystem>() : nullptr;
    return system ? system->light() : nullptr;
}

void DirectionalLight::OnEnable() {
    Runtime::Current().GetOrCreateSystem<VisibilitySystem>().Add(*this);
}

void DirectionalLight::OnDisable() {
    if (VisibilitySystem* system = Runtime::Current().FindSystem<VisibilitySystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine
