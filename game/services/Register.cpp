#include "game/services/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/services/ABScript.h"
#include "game/services/AdsManagerScript.h"
#include "game/services/GooglePlayConnectButtonScript.h"
#include "game/services/GooglePlayGamesScript.h"
#include "game/services/MAXManager.h"

#include <nlohmann/json.hpp>

namespace game {

void RegisterServicesTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<ABScript>("ABScript").Field("choosen", &ABScript::choosen);
    registry.Register<AdsManagerScript>("AdsManagerScript")
        .Field("currRewarded", &AdsManagerScript::currRewarded)
        .Field("pauseAvailable", &AdsManagerScript::pauseAvailable)
        .Field("zanbo", &AdsManagerScript::zanbo)
        .Field("adUnitId", &AdsManagerScript::adUnitId)
        .Field("adUntitRewardedId", &AdsManagerScript::adUntitRewardedId)
        .Field("retryAttempt", &AdsManagerScript::retryAttempt)
        .Operation("ShowAd", &AdsManagerScript::ShowAd)
        .Operation("ForceAds", &AdsManagerScript::ForceAds)
        .Operation("RemovePause", &AdsManagerScript::RemovePause)
        .Operation("LoadsEndTuto", &AdsManagerScript::LoadsEndTuto)
        .Operation("StopMusic", &AdsManagerScript::StopMusic)
        .Operation("AllowMusic", &AdsManagerScript::AllowMusic)
        .Operation("DefineZanbo", &AdsManagerScript::DefineZanbo)
        .Operation("LoadInterstitial", &AdsManagerScript::LoadInterstitial)
        .Operation("LoadRewardedAd", &AdsManagerScript::LoadRewardedAd);
    registry.Register<MAXManager>("MAXManager")
        .Field("m_InterstitialsStep", &MAXManager::m_InterstitialsStep)
        .Operation("LoadInterstitial", &MAXManager::LoadInterstitial)
        .Operation("LoadRewardedAd", &MAXManager::LoadRewardedAd)
        .Operation("InitializeBannerAds", &MAXManager::InitializeBannerAds);
    registry.Register<GooglePlayGamesScript>("GooglePlayGamesScript")
        .Field("posString", &GooglePlayGamesScript::posString)
        .Operation("Connect", &GooglePlayGamesScript::Connect)
        .Operation("ShowAchievements", &GooglePlayGamesScript::ShowAchievements)
        .Operation("ShowLevelLeaderBoard", &GooglePlayGamesScript::ShowLevelLeaderBoard);
    registry.Register<GooglePlayConnectButtonScript>("GooglePlayConnectButtonScript")
        .Field("allGO", &GooglePlayConnectButtonScript::allGO)
        .Operation("Connect", &GooglePlayConnectButtonScript::Connect)
        .Operation("Hide", &GooglePlayConnectButtonScript::Hide);

    registry.AddGlobal("AdsManagerScript.exist",
                       [] { return nlohmann::json(AdsManagerScript::exist); });
    registry.AddGlobal("ABScript.exist", [] { return nlohmann::json(ABScript::exist); });
    registry.AddGlobal("GooglePlayGamesScript.exist",
                       [] { return nlohmann::json(GooglePlayGamesScript::exist); });
    registry.AddGlobal("ABScript.instance", [] {
        return engine::FieldCodec<engine::Ref<ABScript>>::Save(ABScript::instance);
    });
}

}  // namespace game
