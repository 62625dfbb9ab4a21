#include "engine/anim/AutoDestroy.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void AutoDestroy::Awake() {
    spawnedAt_ = Time::time();
}

void AutoDestroy::Start() {
    // Start comes with the next frame; count from the spawn so the effect lasts what it says.
    float lifetime = delay > 0.0f ? delay : EffectDuration(gameObject());
    if (lifetime <= 0.0f) {
        return;
    }
    double remaining = std::max(0.0, spawnedAt_ + lifetime - Time::time());
    engine::Destroy(&gameObject(), remaining);
}

float AutoDestroy::EffectDuration(const GameObject& object) {
    float longest = 0.0f;
    for (ParticleSystem* system : object.GetComponentsInChildren<ParticleSystem>(true)) {
        if (system->looping) {
            // Runs until stopped: nothing to wait for.
            return 0.0f;
        }
        longest = std::max(longest, system->totalDuration());
    }
    return longest;
}

}  // namespace engine
