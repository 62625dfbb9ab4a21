/*
 * Keeps the list of enabled particle systems and steps them by the frame's delta time. Each listed
 * system stores its own position in simulationIndex_, -1 meaning unlisted, so Remove finds it
 * without a search. That index must be renewed whenever entries shift.
 */
#include "engine/anim/ParticleSimulation.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

ParticleSimulation::ParticleSimulation(Runtime& /*runtime*/) {}

void ParticleSimulation::Add(ParticleSystem& system) {
    if (system.simulationIndex_ >= 0) {
        return;
    }
    system.simulationIndex_ = static_cast<int>(systems_.size());
    systems_.push_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    if (system.simulationIndex_ < 0) {
        return;
    }
    if (iterating_) {
        // A stop action may disable a system mid-pass: leave a hole, close it after.
        systems_[system.simulationIndex_] = nullptr;
        holes_ = true;
    } else {
        // Erasing rather than swapping keeps the enabling order that systems() promises; the
        // entries behind move down one and need new indices.
        systems_.erase(systems_.begin() + system.simulationIndex_);
        for (size_t i = system.simulationIndex_; i < systems_.size(); ++i) {
            systems_[i]->simulationIndex_ = static_cast<int>(i);
        }
    }
    system.simulationIndex_ = -1;
}

void ParticleSimulation::AfterUpdate() {
    const float dt = Time::deltaTime();
    iterating_ = true;
    // The count is fixed before the pass, so a system enabled during it is appended and first
    // stepped next frame.
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) {
        ParticleSystem* s = systems_[i];
        if (s && !s->markedForDestroy()) {
            s->Simulate(dt);
        }
    }
    iterating_ = false;
    if (holes_) {
        std::erase(systems_, nullptr);
        for (size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->simulationIndex_ = static_cast<int>(i);
        }
        holes_ = false;
    }
}

}  // namespace engine
