#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The player's effects as the controller drives them: one-shot effects are played and stopped,
// the continuous ones (dusts, nitro flame, wall dust) loop and only their emission is switched.
class PlayerEffects {
public:
    using Particles = engine::Ref<engine::ParticleSystem>;

    static void Play(const Particles& effect) {
        if (effect) {
            effect->Play();
        }
    }
    static void Stop(const Particles& effect) {
        if (effect) {
            effect->Stop();
        }
    }
    static void Emit(const Particles& effect, bool on) {
        if (!effect) {
            return;
        }
        effect->emissionEnabled = on;
        if (on && !effect->isPlaying()) {
            effect->Play();
        }
    }
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
        if (object) {
            object->SetActive(shown);
        }
    }
};

}  // namespace game
