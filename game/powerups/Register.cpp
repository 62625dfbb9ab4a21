#include "game/powerups/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/NitroScript.h"

namespace game {

void RegisterPowerupsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The state fields are for the state dump.
    registry.Register<GliderScript>("GliderScript")
        .Field("held", &GliderScript::held)
        .Field("inUse", &GliderScript::inUse)
        .Operation("GetGlider", &GliderScript::GetGlider)
        .Operation("Reset", &GliderScript::Reset);
    registry.Register<GrounderScript>("GrounderScript")
        .Field("held", &GrounderScript::held)
        .Field("pounding", &GrounderScript::pounding)
        .Field("landings", &GrounderScript::landings)
        .Operation("GetGrounder", &GrounderScript::GetGrounder)
        .Operation("Reset", &GrounderScript::Reset);
    registry.Register<NitroScript>("NitroScript")
        .Field("held", &NitroScript::held)
        .Field("inUse", &NitroScript::inUse)
        .Operation("GetNitro", &NitroScript::GetNitro)
        .Operation("Reset", &NitroScript::Reset);
    registry.Register<BoostScript>("BoostScript")
        .Field("shown", &BoostScript::shown)
        .Operation("HideBoost", &BoostScript::HideBoost);
}

}  // namespace game
