#include "game/powerups/Register.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/NitroRewardScript.h"
#include "game/powerups/NitroScript.h"
#include "game/powerups/WorldGaugeScript.h"

namespace game {

void RegisterPowerupsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The state fields are for the state dump.
    registry.Register<GrounderScript>("GrounderScript")
        .Field("held", &GrounderScript::held)
        .Field("pounding", &GrounderScript::pounding)
        .Field("landings", &GrounderScript::landings)
        .Operation("GetGrounder", &GrounderScript::GetGrounder)
        .Operation("Reset", &GrounderScript::Reset);
    // The glider, the nitro, its coin trail and their gauges.
    registry.Register<GliderScript>("GliderScript")
        .Field("removeGlider", &GliderScript::removeGlider)
        .Field("currTimeGlider", &GliderScript::currTimeGlider)
        .Field("maxTimeGlider", &GliderScript::maxTimeGlider)
        .Field("sliderGlider", &GliderScript::sliderGlider)
        .Field("canvasSlider", &GliderScript::canvasSlider)
        .Field("soundLoop", &GliderScript::soundLoop)
        .Field("seagullSound", &GliderScript::seagullSound)
        .Field("useGlider", &GliderScript::useGlider)
        .Field("startTime", &GliderScript::startTime)
        .Field("canFly", &GliderScript::canFly)
        .Field("speed", &GliderScript::speed)
        .Operation("GetGlider", &GliderScript::GetGlider)
        .Operation("UseGlider", &GliderScript::UseGlider)
        .Operation("StopUsingGlider", &GliderScript::StopUsingGlider)
        .Operation("Reset", &GliderScript::Reset);
    registry.Register<NitroScript>("NitroScript")
        .Field("nitroSlider", &NitroScript::nitroSlider)
        .Field("canvasSlider", &NitroScript::canvasSlider)
        .Field("redPiment", &NitroScript::redPiment)
        .Field("redPimentsmall", &NitroScript::redPimentsmall)
        .Field("useNitro", &NitroScript::useNitro)
        .Field("startTime", &NitroScript::startTime)
        .Field("currTimeGlider", &NitroScript::currTimeGlider)
        .Field("maxTimeGlider", &NitroScript::maxTimeGlider)
        .Field("speed", &NitroScript::speed)
        .Operation("GetNitro", &NitroScript::GetNitro)
        .Operation("UseNitro", &NitroScript::UseNitro)
        .Operation("StopUsingNitro", &NitroScript::StopUsingNitro)
        .Operation("RemoveNitro", &NitroScript::RemoveNitro)
        .Operation("Reset", &NitroScript::Reset);
    registry.Register<NitroRewardScript>("NitroRewardScript")
        .Field("allNitroGold", &NitroRewardScript::allNitroGold)
        .Field("framerate", &NitroRewardScript::framerate)
        .Field("timeToGetAll", &NitroRewardScript::timeToGetAll)
        .Field("startTime", &NitroRewardScript::startTime)
        .Field("pos", &NitroRewardScript::pos)
        .Field("pulse", &NitroRewardScript::pulse);
    registry.Register<WorldGaugeScript>("WorldGaugeScript")
        .Field("slider", &WorldGaugeScript::slider)
        .Field("fill", &WorldGaugeScript::fill);
    registry.Register<BoostScript>("BoostScript")
        .Field("shown", &BoostScript::shown)
        .Operation("HideBoost", &BoostScript::HideBoost);
}

}  // namespace game
