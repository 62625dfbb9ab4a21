/*
 * Describes the animation and effect components to the type registry: the fields and operations
 * they offer by name, and for Animator and ParticleSystem a function that reports running state as
 * JSON. The helpers above RegisterAnimTypes build that JSON from the components' public getters
 * and change nothing in them. The quoted names are what data refers to, so they have to stay in
 * step with it even if a C++ member is renamed.
 */
#include "engine/anim/Register.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AutoDestroy.h"
#include "engine/anim/CameraShake.h"
#include "engine/anim/GreyScreenEffect.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/data/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {
namespace {

// An empty name becomes JSON null rather than "", so a reader can tell that there is no state.
nlohmann::json NameOrNull(std::string_view name) {
    return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(std::string(name));
}

// The state shown, the one faded to (null when none), how far into the state shown, and every
// parameter with its value, typed as the controller declares it.
nlohmann::json AnimatorRunningState(const Animator& animator) {
    // Reads a const animator, so taking a dump does not disturb playback.
    nlohmann::json state;
    state["current"] = NameOrNull(animator.currentStateName());
    state["next"] = NameOrNull(animator.nextStateName());
    // To the ten-thousandth, as the dump's poses: clip time adds up frame by frame.
    state["normalizedTime"] = std::round(animator.normalizedTime() * 10000.0) / 10000.0;
    // Starts as an explicit object: a default json value is null, and an animator without a
    // controller should show {} here.
    nlohmann::json parameters = nlohmann::json::object();
    if (const AnimatorController* controller = animator.runtimeController()) {
        for (const AnimatorParameter& p : controller->parameters()) {
            // The declared type picks the getter, so an Int comes out as a whole number and a
            // Float with its fraction. A trigger is read through GetBool like a Bool.
            switch (p.type) {
                case AnimatorParameterType::Float:
                    parameters[p.name] = animator.GetFloat(p.name);
                    break;
                case AnimatorParameterType::Int:
                    parameters[p.name] = animator.GetInteger(p.name);
                    break;
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger:
                    parameters[p.name] = animator.GetBool(p.name);
                    break;
            }
        }
    }
    state["parameters"] = std::move(parameters);
    return state;
}

// Whether the system plays (a stopped one may still show its last particles dying out).
nlohmann::json ParticleRunningState(const ParticleSystem& system) {
    // Two pairs that begin with strings make nlohmann build an object here, not an array.
    return {{"playing", system.isPlaying()}, {"particles", system.particleCount()}};
}

}  // namespace

void RegisterAnimTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // PlayState and SetTriggerByName are registered under the shorter names Play and SetTrigger.
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Operation("Play", &Animator::PlayState)
        .Operation("SetTrigger", &Animator::SetTriggerByName)
        .State(&AnimatorRunningState);
    // Stop goes through StopEmitting because a member pointer does not carry default arguments:
    // Stop itself would still demand its bool. By name, then, stopping leaves the particles out to
    // live on, and Clear is the way to remove them.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startRotationY", &ParticleSystem::startRotationY)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("alphaOverLifetime", &ParticleSystem::alphaOverLifetime)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::StopEmitting)
        .Operation("Clear", &ParticleSystem::Clear)
        .State(&ParticleRunningState);
    registry.Register<AutoDestroy>("AutoDestroy").Field("delay", &AutoDestroy::delay);
    // Shake is overloaded, so the cast picks the version without arguments, which plays the
    // strength and duration fields registered here.
    registry.Register<CameraShake>("CameraShake")
        .Field("strength", &CameraShake::strength)
        .Field("duration", &CameraShake::duration)
        .Operation("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake))
        .Operation("StopShake", &CameraShake::StopShake);
    registry.Register<GreyScreenEffect>("GreyScreenEffect")
        .Field("intensity", &GreyScreenEffect::intensity);
}

}  // namespace engine
