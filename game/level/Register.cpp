#include "game/level/Register.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/EventLevelScript.h"
#include "game/level/BecomeVisibleScript.h"
#include "game/level/BoxScript.h"
#include "game/level/CrabeScript.h"
#include "game/level/TriggerKillScript.h"

namespace game {

void RegisterLevelTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<BoxScript>("BoxScript")
        .Field("broken", &BoxScript::broken)
        .Operation("Explode", &BoxScript::Explode);
    registry.Register<TriggerKillScript>("TriggerKillScript")
        .Field("namePlayer", &TriggerKillScript::namePlayer)
        .Operation("DisableEnemy", &TriggerKillScript::DisableEnemy)
        .Operation("EnableEnemy", &TriggerKillScript::EnableEnemy);

    // The crab.
    registry.Register<CrabeScript>("CrabeScript")
        .Field("animator", &CrabeScript::animator)
        .Field("shaderGrey", &CrabeScript::shaderGrey)
        .Field("normalShader", &CrabeScript::normalShader)
        .Field("rend", &CrabeScript::rend)
        .Field("sleep_particles", &CrabeScript::sleep_particles)
        .Field("die", &CrabeScript::die)
        .Field("rb", &CrabeScript::rb)
        .Field("speed", &CrabeScript::speed)
        .Field("distance_detection", &CrabeScript::distance_detection)
        .Field("distance_stop_follow", &CrabeScript::distance_stop_follow)
        .Field("damping", &CrabeScript::damping)
        .Field("die_particles", &CrabeScript::die_particles)
        .Field("move_particles", &CrabeScript::move_particles)
        .Field("curr_state", &CrabeScript::curr_state)
        .Field("goldCanvas", &CrabeScript::goldCanvas)
        .Field("eventLevel", &CrabeScript::eventLevel)
        .Field("clipDie", &CrabeScript::clipDie)
        .Field("surpriseSounds", &CrabeScript::surpriseSounds)
        .Field("boss", &CrabeScript::boss)
        .Field("particleHit", &CrabeScript::particleHit)
        .Field("magnet", &CrabeScript::magnet)
        .Field("disabled", &CrabeScript::disabled)
        .Field("countBoss", &CrabeScript::countBoss)
        .Field("surprised", &CrabeScript::surprised)
        .Field("distancePlayer", &CrabeScript::distancePlayer)
        .Field("debug", &CrabeScript::debug)
        .Operation("Die", &CrabeScript::Die)
        .Operation("DieBonus", &CrabeScript::DieBonus)
        .Operation("DieFromElement", &CrabeScript::DieFromElement)
        .Operation("DisableEnemy", &CrabeScript::DisableEnemy)
        .Operation("EnableEnemy", &CrabeScript::EnableEnemy)
        .Operation("PartyAllNight", &CrabeScript::PartyAllNight);
    registry.Register<BecomeVisibleScript>("BecomeVisibleScript")
        .Field("crabeScript", &BecomeVisibleScript::crabeScript);
}

}  // namespace game
