#include "game/progress/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/progress/PanelEndScript.h"

#include <nlohmann/json.hpp>

namespace game {

void RegisterProgressTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<GameSettingsScript>("GameSettingsScript")
        .Field("lastLevel", &GameSettingsScript::lastLevel)
        .Field("life", &GameSettingsScript::life)
        .Field("medalGold", &GameSettingsScript::medalGold)
        .Field("stars", &GameSettingsScript::stars)
        .Field("levelUpRef", &GameSettingsScript::levelUpRef)
        .Field("challenge", &GameSettingsScript::challenge);
    registry.Register<MedalReferenceScript>("MedalReferenceScript")
        .Field("level_1", &MedalReferenceScript::level_1)
        .Field("level_2", &MedalReferenceScript::level_2)
        .Field("level_3", &MedalReferenceScript::level_3)
        .Field("level_4", &MedalReferenceScript::level_4)
        .Field("level_5", &MedalReferenceScript::level_5)
        .Field("level_6", &MedalReferenceScript::level_6)
        .Field("level_7", &MedalReferenceScript::level_7)
        .Field("level_8", &MedalReferenceScript::level_8)
        .Field("level_9", &MedalReferenceScript::level_9)
        .Field("level_10", &MedalReferenceScript::level_10)
        .Field("level_11", &MedalReferenceScript::level_11)
        .Field("level_12", &MedalReferenceScript::level_12)
        .Field("level_13", &MedalReferenceScript::level_13)
        .Field("level_14", &MedalReferenceScript::level_14)
        .Field("level_15", &MedalReferenceScript::level_15)
        .Field("level_16", &MedalReferenceScript::level_16)
        .Field("choosen", &MedalReferenceScript::choosen);
    // The counters are fields for the state dump.
    registry.Register<MissionsLevelScript>("MissionsLevelScript")
        .Field("gold", &MissionsLevelScript::gold)
        .Field("monsters", &MissionsLevelScript::monsters)
        .Field("elementMonsters", &MissionsLevelScript::elementMonsters)
        .Field("tntMonsters", &MissionsLevelScript::tntMonsters)
        .Field("boxes", &MissionsLevelScript::boxes)
        .Field("secretAreas", &MissionsLevelScript::secretAreas)
        .Field("circles", &MissionsLevelScript::circles)
        .Field("jumps", &MissionsLevelScript::jumps)
        .Operation("IncreaseGold", &MissionsLevelScript::IncreaseGold)
        .Operation("MonsterDead", &MissionsLevelScript::MonsterDead)
        .Operation("MonsterDeadElement", &MissionsLevelScript::MonsterDeadElement)
        .Operation("MonsterTNTDead", &MissionsLevelScript::MonsterTNTDead)
        .Operation("IncreaseBox", &MissionsLevelScript::IncreaseBox)
        .Operation("FindSecretArea", &MissionsLevelScript::FindSecretArea)
        .Operation("IncreaseCircle", &MissionsLevelScript::IncreaseCircle);
    registry.Register<PanelEndScript>("PanelEndScript");

    registry.AddGlobal("GameSettingsScript.exist",
                       [] { return nlohmann::json(GameSettingsScript::exist); });
    // Subscribers left behind by destroyed objects would show here.
    registry.AddGlobal("GameSettingsScript.OnValueChange.subscribers",
                       [] { return nlohmann::json(GameSettingsScript::OnValueChange.count()); });
    registry.AddGlobal("MedalReferenceScript.exist",
                       [] { return nlohmann::json(MedalReferenceScript::exist); });
}

}  // namespace game
