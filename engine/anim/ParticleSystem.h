#pragma once

#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {

class ParticleSimulation;

enum class ParticleSimulationSpace { Local, World };
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::array<const char*, 2> names{"Local", "World"};
};

// What a finished system (stopped or past its duration, every particle gone) does to its
// object.
enum class ParticleStopAction { None, Disable, Destroy };
template <>
struct EnumNames<ParticleStopAction> {
    static constexpr std::array<const char*, 3> names{"None", "Disable", "Destroy"};
};

// One live particle, in the system's simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float startSize = 1.0f;
    float startAlpha = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    // Degrees about the vertical axis, for billboards that turn with their emitter.
    float rotationY = 0.0f;
};

// A simple emitter of billboards: particles leave the object's position (within a sphere of
// shapeRadius) along its up axis (within coneAngle), fall with gravity, shrink or fade over
// their life. Deterministic: every draw comes from engine::Random. The renderer draws
// particles() through ToWorld().
class ParticleSystem : public Component {
public:
    // Scene fields.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    float startRotationY = 0.0f;
    float gravityModifier = 0.0f;
    // The emission switch: off, a playing system emits nothing but keeps its particles.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    // Particles emitted at once at the start of each cycle.
    int burstCount = 0;
    int maxParticles = 1000;
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f;
    // End-of-life size and alpha, as factors of the start values.
    float sizeOverLifetime = 1.0f;
    float alphaOverLifetime = 1.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;

    void OnEnable() override;
    void OnDisable() override;

    // Starts a cycle unless one is running (a stopped system starts over).
    void Play();
    // Ends emission; the particles out live on unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Advances the system by `dt` seconds now (the frame does it after Update).
    void Simulate(float dt);

    // From Play until stopped, or until a non-looping cycle has ended and its particles died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing, or particles still out.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // A particle's position in the world, whatever the simulation space.
    glm::vec3 ToWorld(const Particle& particle) const;
    // Seconds from Play until a non-looping system is certainly over.
    float totalDuration() const { return duration + startLifetime; }

    // Operations by name.
    void StopEmitting() { Stop(false); }

private:
    friend class ParticleSimulation;

    void Emit(int count);
    void Reserve();
    void Finish();

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    bool wasAlive_ = false;
    int simulationIndex_ = -1;
};

}  // namespace engine
