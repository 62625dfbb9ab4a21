/*
 * Instantiates an effect prefab and makes sure something will end it: its own AutoDestroy, a stop
 * action on its root, or an AutoDestroy added here.
 */
#include "engine/anim/EffectSpawner.h"

#include "engine/anim/AutoDestroy.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"

namespace engine {

GameObject* EffectSpawner::Spawn(std::string_view prefab, const glm::vec3& position,
                                 const glm::quat& rotation, float lifetime) {
    GameObject* effect = Instantiate(prefab, position, rotation);
    if (!effect) {
        return nullptr;
    }
    if (AutoDestroy* existing = effect->GetComponent<AutoDestroy>()) {
        if (lifetime > 0.0f) {
            // AutoDestroy reads delay in Start, which has yet to run, so this still takes effect.
            existing->delay = lifetime;
        }
        return effect;
    }
    if (lifetime <= 0.0f) {
        for (ParticleSystem* system : effect->GetComponentsInChildren<ParticleSystem>(true)) {
            // The system must sit on the root: a child's Destroy action would remove that child
            // and leave the rest.
            if (system->stopAction == ParticleStopAction::Destroy &&
                &system->gameObject() == effect) {
                return effect;  // it removes itself
            }
        }
    }
    effect->AddComponent<AutoDestroy>()->delay = lifetime;
    return effect;
}

}  // namespace engine
