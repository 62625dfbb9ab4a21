#pragma once

#include "engine/core/Component.h"

namespace engine {

// Destroys its object a while after it appeared: `delay` seconds of game time, or when 0 the
// longest run of the non-looping particle systems on it and below it. Spawned effects carry it.
class AutoDestroy : public Component {
public:
    float delay = 0.0f;

    void Awake() override;
    void Start() override;

    // The delay that a delay of 0 stands for on `object`; 0 when nothing there ends by itself.
    static float EffectDuration(const GameObject& object);

private:
    double spawnedAt_ = 0.0;
};

}  // namespace engine
