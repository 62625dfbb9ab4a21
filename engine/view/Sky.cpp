/*
 * Keeps the sky registered with the VisibilitySystem while enabled, and lets main() look it up,
 * giving null when there is no runtime or system yet.
 */
#include "engine/view/Sky.h"

#include "engine/view/VisibilitySystem.h"

namespace engine {

Sky* Sky::main() {
    Runtime* runtime = Runtime::CurrentOrNull();
    VisibilitySystem* system = runtime ? runtime->FindSystem<VisibilitySystem>() : nullptr;
    return system ? system->sky() : nullptr;
}

void Sky::OnEnable() {
    Runtime::Current().GetOrCreateSystem<VisibilitySystem>().Add(*this);
}

void Sky::OnDisable() {
    if (VisibilitySystem* system = Runtime::Current().FindSystem<VisibilitySystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine
