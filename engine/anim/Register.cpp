#include "engine/anim/Register.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AutoDestroy.h"
#include "engine/anim/CameraShake.h"
#include "engine/anim/GreyScreenEffect.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

void RegisterAnimTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Operation("Play", &Animator::PlayState)
        .Operation("SetTrigger", &Animator::SetTriggerByName);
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
        .Operation("Clear", &ParticleSystem::Clear);
    registry.Register<AutoDestroy>("AutoDestroy").Field("delay", &AutoDestroy::delay);
    registry.Register<CameraShake>("CameraShake")
        .Field("strength", &CameraShake::strength)
        .Field("duration", &CameraShake::duration)
        .Operation("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake))
        .Operation("StopShake", &CameraShake::StopShake);
    registry.Register<GreyScreenEffect>("GreyScreenEffect")
        .Field("intensity", &GreyScreenEffect::intensity);
}

}  // namespace engine
