#include "game/services/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/services/ABScript.h"
#include "game/services/AdsManagerScript.h"
#include "game/services/GooglePlayConnectButtonScript.h"
#include "game/services/GooglePlayGamesScript.h"

#include <nlohmann/json.hpp>

namespace game {

void RegisterServicesTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<ABScript>("ABScript").Field("choosen", &ABScript::choosen);
    registry.Register<AdsManagerScript>("AdsManagerScript")
        .Field("interstitialsAsked", &AdsManagerScript::interstitialsAsked);
    registry.Register<GooglePlayGamesScript>("GooglePlayGamesScript")
        .Field("posString", &GooglePlayGamesScript::posString)
        .Operation("Connect", &GooglePlayGamesScript::Connect)
        .Operation("ShowAchievements", &GooglePlayGamesScript::ShowAchievements)
        .Operation("ShowLevelLeaderBoard", &GooglePlayGamesScript::ShowLevelLeaderBoard);
    registry.Register<GooglePlayConnectButtonScript>("GooglePlayConnectButtonScript")
        .Field("allGO", &GooglePlayConnectButtonScript::allGO)
        .Operation("Connect", &GooglePlayConnectButtonScript::Connect)
        .Operation("Hide", &GooglePlayConnectButtonScript::Hide);

    registry.AddGlobal("ABScript.exist", [] { return nlohmann::json(ABScript::exist); });
    registry.AddGlobal("GooglePlayGamesScript.exist",
                       [] { return nlohmann::json(GooglePlayGamesScript::exist); });
    registry.AddGlobal("ABScript.instance", [] {
        return engine::FieldCodec<engine::Ref<ABScript>>::Save(ABScript::instance);
    });
}

}  // namespace game
