/*
 * Computes linear distance fog, and signs the component up with the VisibilitySystem while enabled
 * so that main() can find it there.
 */
#include "engine/view/Fog.h"

#include "engine/core/MathUtil.h"
#include "engine/view/VisibilitySystem.h"

namespace engine {

float Fog::AmountAt(float distance) const {
    // An empty or reversed range becomes a hard step at startDistance, which also keeps a zero
    // span out of the division.
    if (endDistance <= startDistance) {
        return distance >= startDistance ? 1.0f : 0.0f;
    }
    return MathUtil::Clamp01((distance - startDistance) / (endDistance - startDistance));
}

Fog* Fog::main() {
    Runtime* runtime = Runtime::CurrentOrNull();
    VisibilitySystem* system = runtime ? runtime->FindSystem<VisibilitySystem>() : nullptr;
    return system ? system->fog() : nullptr;
}

void Fog::OnEnable() {
    Runtime::Current().GetOrCreateSystem<VisibilitySystem>().Add(*this);
}

void Fog::OnDisable() {
    if (VisibilitySystem* system = Runtime::Current().FindSystem<VisibilitySystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine
