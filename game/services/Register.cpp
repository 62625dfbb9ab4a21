#include "game/services/Register.h"

#include "engine/data/TypeBuilder.h"
#include "game/services/ABScript.h"
#include "game/services/AdsManagerScript.h"
#include "game/services/AnalyticsStartScript.h"
#include "game/services/AndroidZanboScript.h"
#include "game/services/FacebookScript.h"
#include "game/services/GooglePlayGamesScript.h"
#include "game/services/HideVideoScript.h"
#include "game/services/OSHiderScript.h"
#include "game/services/RGPDScript.h"
#include "game/services/ZanboScript.h"
#include "game/services/ZanboSendInfoScript.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// Consent, analytics, sharing and the partner edition.
void RegisterConsentAndPartnerTypes(engine::TypeRegistry& registry) {
    registry.Register<RGPDScript>("RGPDScript").Operation("Show", &RGPDScript::Show);
    registry.Register<FacebookScript>("FacebookScript");
    registry.Register<AnalyticsStartScript>("AnalyticsStartScript");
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
    registry.Register<OSHiderScript>("OSHiderScript").Field("OS", &OSHiderScript::OS);
    registry.Register<HideVideoScript>("HideVideoScript");

    registry.AddGlobal("RGPDScript.personalAds",
                       [] { return nlohmann::json(RGPDScript::personalAds); });
    registry.AddGlobal("RGPDScript.answered", [] { return nlohmann::json(RGPDScript::answered); });
    registry.AddGlobal("RGPDScript.exist", [] { return nlohmann::json(RGPDScript::exist); });
}

}  // namespace

void RegisterServicesTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<ABScript>("ABScript").Field("choosen", &ABScript::choosen);
    registry.Register<AdsManagerScript>("AdsManagerScript")
        .Field("interstitialsAsked", &AdsManagerScript::interstitialsAsked);
    registry.Register<GooglePlayGamesScript>("GooglePlayGamesScript")
        .Field("unlocked", &GooglePlayGamesScript::unlocked)
        .Operation("UnlockAchievement", &GooglePlayGamesScript::UnlockAchievement);

    registry.AddGlobal("ABScript.exist", [] { return nlohmann::json(ABScript::exist); });
    registry.AddGlobal("ABScript.instance", [] {
        return engine::FieldCodec<engine::Ref<ABScript>>::Save(ABScript::instance);
    });

    RegisterConsentAndPartnerTypes(registry);
}

}  // namespace game
