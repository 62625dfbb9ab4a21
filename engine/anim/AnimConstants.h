#pragma once

namespace engine::anim {

// Tuning of the presentation effects, in one place.

// Camera shake: how many noise cells a second the offset wanders through, and how sharply the
// amplitude falls off towards the end (1 linear, 2 quadratic: most of the jolt early).
inline constexpr float kShakeNoiseFrequency = 22.0f;
inline constexpr float kShakeDecayPower = 2.0f;
// A shake with no duration given and none in the scene.
inline constexpr float kDefaultShakeDuration = 0.3f;

// Particles: gravity pulls at this many units/s^2 times the system's gravity modifier.
inline constexpr float kParticleGravity = 9.81f;
// Reservation headroom so that a steady emitter never grows its buffer mid-level.
inline constexpr int kParticleReserveSlack = 4;

// A state with no clip still has a length, so that exit times on it mean something.
inline constexpr float kEmptyStateLength = 1.0f;

}  // namespace engine::anim
