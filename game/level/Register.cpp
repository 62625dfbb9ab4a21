#include "game/level/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/level/BoxScript.h"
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
}

}  // namespace game
