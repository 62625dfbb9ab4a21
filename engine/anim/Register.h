#pragma once

namespace engine {

// Registers the animation and effect components (Animator, ParticleSystem, AutoDestroy,
// CameraShake, GreyScreenEffect) with their scene fields and operations.
void RegisterAnimTypes();

}  // namespace engine
