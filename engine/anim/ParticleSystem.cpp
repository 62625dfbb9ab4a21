/*
 * Emits, moves and retires billboard particles. OnEnable joins the ParticleSimulation, which then
 * calls Simulate once a frame; Play arms a cycle, Simulate ages the particles before emitting new
 * ones, and Finish runs the stop action once nothing is left. playing_ covers the whole run,
 * emitting_ just the part that releases particles, and wasAlive_ remembers that a run still owes
 * its stop action.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/AnimConstants.h"
#include "engine/anim/ParticleSimulation.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.283185307179586f;

// A direction within `angle` degrees of +y, uniform over the spherical cap.
glm::vec3 ConeDirection(float angle) {
    float cosMax = std::cos(MathUtil::Clamp(angle, 0.0f, 180.0f) * MathUtil::Deg2Rad);
    // Equal steps of height along the axis cover equal areas of a sphere, so the cosine is drawn
    // evenly, not the angle. At 25 degrees it lies between about 0.906 and 1; at 180 the cap is
    // the whole sphere.
    float cosTheta = Random::Range(cosMax, 1.0f);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = Random::Range(0.0f, kTwoPi);
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

// A point uniformly inside a ball of `radius`.
glm::vec3 BallPoint(float radius) {
    if (radius <= 0.0f) {
        return glm::vec3(0.0f);
    }
    float z = Random::Range(-1.0f, 1.0f);
    float phi = Random::Range(0.0f, kTwoPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    // The cube root evens out the density: half the radius holds an eighth of the volume, and a
    // draw of 0.125 gives just that half.
    float distance = radius * std::cbrt(Random::value());
    return glm::vec3(r * std::cos(phi), z, r * std::sin(phi)) * distance;
}

}  // namespace

void ParticleSystem::OnEnable() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        runtime->GetOrCreateSystem<ParticleSimulation>().Add(*this);
    }
    // Has to precede Simulate's first Emit to save regrowing the vector; Play repeats it because
    // the fields may have changed since.
    Reserve();
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        if (ParticleSimulation* simulation = runtime->FindSystem<ParticleSimulation>()) {
            simulation->Remove(*this);
        }
    }
    // A hidden effect leaves nothing behind; shown again it starts over.
    playing_ = false;
    emitting_ = false;
    wasAlive_ = false;
    particles_.clear();
}

void ParticleSystem::Reserve() {
    // Particles alive at a steady rate, plus one burst and some slack: rate 10 and lifetime 5 give
    // 50 before the burst and slack. The result is held to maxParticles, and a negative
    // maxParticles counts as 0.
    int estimate =
        static_cast<int>(std::ceil(std::max(0.0f, rateOverTime) * std::max(0.0f, startLifetime))) +
        std::max(0, burstCount) + anim::kParticleReserveSlack;
    particles_.reserve(static_cast<size_t>(std::clamp(estimate, 0, std::max(0, maxParticles))));
}

void ParticleSystem::Play() {
    // A playing system keeps its clock. After Stop this passes, and particles still out stay while
    // a new cycle begins.
    if (playing_) {
        return;
    }
    Reserve();
    playing_ = true;
    emitting_ = true;
    wasAlive_ = true;
    burstDue_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

glm::vec3 ParticleSystem::ToWorld(const Particle& particle) const {
    return simulationSpace == ParticleSimulationSpace::Local
               ? transform().TransformPoint(particle.position)
               : particle.position;
}

void ParticleSystem::Emit(int count) {
    // Trims the request to the room left: with 990 of 1000 out, a burst of 30 emits 10. The result
    // may be zero or negative.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0 || startLifetime <= 0.0f) {
        return;
    }
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    // Local particles keep an unrotated direction, since ToWorld applies the transform later.
    // World particles take the emitter's pose now and no longer follow it.
    const glm::quat rotation = world ? transform().rotation() : glm::quat(1, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        Particle p;
        glm::vec3 direction = ConeDirection(coneAngle);
        glm::vec3 offset = BallPoint(shapeRadius);
        p.position = world ? transform().TransformPoint(offset) : offset;
        p.velocity = rotation * direction * startSpeed;
        p.color = startColor;
        p.startAlpha = startColor.a;
        p.size = p.startSize = startSize;
        p.lifetime = startLifetime;
        p.rotationY = startRotationY;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    glm::vec3 gravity(0.0f, -anim::kParticleGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0.0f) {
        // Local velocities are in the object's axes, so world-down is turned into them; otherwise
        // a tilted emitter's particles would fall sideways.
        gravity = transform().InverseTransformDirection(gravity);
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter to billboards: swap the last one in.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put so that the particle swapped in is aged in this step too.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float u = p.age / p.lifetime;
        p.size = p.startSize * MathUtil::LerpUnclamped(1.0f, sizeOverLifetime, u);
        p.color.a = p.startAlpha * MathUtil::LerpUnclamped(1.0f, alphaOverLifetime, u);
        ++i;
    }

    // Emission follows the ageing loop, so new particles keep age 0 and their start position until
    // the next step.
    if (playing_ && emitting_) {
        time_ += dt;
        if (burstDue_) {
            burstDue_ = false;
            Emit(burstCount);
        }
        if (emissionEnabled) {
            emitDebt_ += rateOverTime * dt;
            // Whole particles are released and the fraction carried over: rate 10 at 0.016 s adds
            // 0.16 a step, so the seventh step reaches 1.12, emits one and keeps 0.12.
            int count = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(count);
            Emit(count);
        } else {
            emitDebt_ = 0.0f;
        }
        if (time_ >= duration) {
            if (!looping) {
                emitting_ = false;
            } else if (duration > 0.0f) {
                // Keeps the overshoot so cycles do not drift: 5.01 s into a 5 s cycle becomes
                // 0.01. The next burst goes out on the following step.
                time_ = std::fmod(time_, duration);
                burstDue_ = true;
            } else {
                // With no length to wrap by, a looping system emits at its rate but does not
                // repeat the burst.
                time_ = 0.0f;
            }
        }
    } else if (playing_ && particles_.empty()) {
        // A non-looping cycle has run out.
        playing_ = false;
    }
    Finish();
}

void ParticleSystem::Finish() {
    if (!wasAlive_ || IsAlive()) {
        return;
    }
    // Cleared before the action, so one run triggers it once; the next Play arms it again.
    // OnDisable clears it too, so hiding an effect does not count as finishing.
    wasAlive_ = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            engine::Destroy(&gameObject());
            break;
    }
}

}  // namespace engine
