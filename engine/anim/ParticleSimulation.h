#pragma once

#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class ParticleSystem;

// Advances every enabled particle system once a frame, after the animators have posed their
// emitters.
class ParticleSimulation : public RuntimeSystem {
public:
    explicit ParticleSimulation(Runtime& runtime);

    int order() const override { return 10; }
    void AfterUpdate() override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    // In the order they were enabled (the renderer's draw list); no nulls between frames.
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

private:
    std::vector<ParticleSystem*> systems_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace engine
