/*
 * Describes this folder's components to the engine's type registry under text names: which members
 * are fields, which methods are operations, and which static values can be read as globals.
 * RegisterServicesTypes() is the entry point; it registers the ads, play-service and A/B types
 * itself, then hands the same registry to a helper for the consent and partner types.
 */
#include "game/services/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/services/ABScript.h"
#include "game/services/AdsManagerScript.h"
#include "game/services/AndroidZanboScript.h"
#include "game/services/FacebookScript.h"
#include "game/services/GooglePlayConnectButtonScript.h"
#include "game/services/GooglePlayGamesScript.h"
#include "game/services/HideVideoScript.h"
#include "game/services/MAXManager.h"
#include "game/services/OSHiderScript.h"
#include "game/services/RGPDScript.h"
#include "game/services/ZanboScript.h"
#include "game/services/ZanboSendInfoScript.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// Consent, analytics, sharing and the partner edition.
void RegisterConsentAndPartnerTypes(engine::TypeRegistry& registry) {
    // The quoted name and the member pointer are separate. Renaming a method in its class breaks
    // the build here, while the quoted text stays as it is until someone edits it.
    registry.Register<RGPDScript>("RGPDScript").Operation("Show", &RGPDScript::Show);
    registry.Register<FacebookScript>("FacebookScript");
    registry.Register<AndroidZanboScript>("AndroidZanboScript")
        .Field("result", &AndroidZanboScript::result)
        .Operation("SetActivityInNativePlugin", &AndroidZanboScript::SetActivityInNativePlugin)
        .Operation("ShowTargetInfo", &AndroidZanboScript::ShowTargetInfo);
    registry.Register<ZanboScript>("ZanboScript")
        .Operation("CheckFile", &ZanboScript::CheckFile)
        .Operation("LoadEncodedFile", &ZanboScript::LoadEncodedFile);
    registry.Register<ZanboSendInfoScript>("ZanboSendInfoScript")
        .Field("timeout", &ZanboSendInfoScript::timeout)
        .Operation("NewResult", &ZanboSendInfoScript::NewResult);
    // OS is an enum class; the EnumNames specialisation beside the class lists its names in the
    // order of the values 0 to 2, so the two must change together.
    registry.Register<OSHiderScript>("OSHiderScript").Field("OS", &OSHiderScript::OS);
    registry.Register<HideVideoScript>("HideVideoScript");

    // The lambda reads the static when it is called, not when it is registered, so a caller sees
    // the value of that moment.
    registry.AddGlobal("RGPDScript.personalAds",
                       [] { return nlohmann::json(RGPDScript::personalAds); });
    // Needed beside personalAds, which is false both after a refusal and before any answer; this
    // flag tells the two apart.
    registry.AddGlobal("RGPDScript.answered", [] { return nlohmann::json(RGPDScript::answered); });
    registry.AddGlobal("RGPDScript.exist", [] { return nlohmann::json(RGPDScript::exist); });
}

}  // namespace

void RegisterServicesTypes() {
    // Bound by reference, so that the registrations land in the shared registry and not in a local
    // copy.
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
    // Only the spacing between interstitials is a field here. The callbacks, retry counters and
    // time of the last interstitial change while the game runs and are left unregistered.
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
    // A reference to a component has no direct JSON form, unlike the bool globals, so the field
    // codec for Ref turns it into one.
    registry.AddGlobal("ABScript.instance", [] {
        return engine::FieldCodec<engine::Ref<ABScript>>::Save(ABScript::instance);
    });

    // Passes on the reference taken above, so both halves fill one registry.
    RegisterConsentAndPartnerTypes(registry);
}

}  // namespace game
