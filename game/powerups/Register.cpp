#include "game/powerups/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/NitroScript.h"

namespace game {

void RegisterPowerupsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<GliderScript>("GliderScript")
        .Operation("GetGlider", &GliderScript::GetGlider)
        .Operation("Reset", &GliderScript::Reset);
    registry.Register<GrounderScript>("GrounderScript")
        .Operation("GetGrounder", &GrounderScript::GetGrounder)
        .Operation("Reset", &GrounderScript::Reset);
    registry.Register<NitroScript>("NitroScript")
        .Operation("GetNitro", &NitroScript::GetNitro)
        .Operation("Reset", &NitroScript::Reset);
    registry.Register<BoostScript>("BoostScript").Operation("HideBoost", &BoostScript::HideBoost);
}

}  // namespace game
