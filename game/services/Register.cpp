#include "game/services/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/services/ABScript.h"
#include "game/services/AdsManagerScript.h"
#include "game/services/GooglePlayGamesScript.h"

namespace game {

void RegisterServicesTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<ABScript>("ABScript").Field("choosen", &ABScript::choosen);
    registry.Register<AdsManagerScript>("AdsManagerScript");
    registry.Register<GooglePlayGamesScript>("GooglePlayGamesScript")
        .Operation("UnlockAchievement", &GooglePlayGamesScript::UnlockAchievement);
}

}  // namespace game
