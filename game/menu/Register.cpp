#include "game/menu/Register.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/LaunchLevelScript.h"
#include "game/menu/SecretMenuScript.h"
#include "game/menu/TmpScriptLaunch.h"
#include "game/menu/WorldMenuLevelScript.h"

namespace game {

void RegisterMenuTypes() {
    auto& registry = engine::TypeRegistry::Instance();

    // The level launcher: the map's level buttons and the level pop-up.
    registry.Register<LaunchLevelScript>("LaunchLevelScript")
        .Field("popUpGO", &LaunchLevelScript::popUpGO)
        .Field("loading", &LaunchLevelScript::loading)
        .Field("lastLevel", &LaunchLevelScript::lastLevel)
        .Field("levelName", &LaunchLevelScript::levelName)
        .Field("missions", &LaunchLevelScript::missions)
        .Field("missionsValue", &LaunchLevelScript::missionsValue)
        .Field("recordTime", &LaunchLevelScript::recordTime)
        .Field("boardScore_name", &LaunchLevelScript::boardScore_name)
        .Field("boardScore_time", &LaunchLevelScript::boardScore_time)
        .Field("Allstars", &LaunchLevelScript::Allstars)
        .Field("AllMedals", &LaunchLevelScript::AllMedals)
        .Field("valueMedal", &LaunchLevelScript::valueMedal)
        .Field("rankingPos", &LaunchLevelScript::rankingPos)
        .Field("rankingName", &LaunchLevelScript::rankingName)
        .Field("rankingScore", &LaunchLevelScript::rankingScore)
        .Field("currLevel", &LaunchLevelScript::currLevel)
        .Field("allowClose", &LaunchLevelScript::allowClose)
        .Operation("PopUpLevel", &LaunchLevelScript::PopUpLevel)
        .Operation("ClosePopUp", &LaunchLevelScript::ClosePopUp)
        .Operation("ShowLeaderBoard", &LaunchLevelScript::ShowLeaderBoard)
        .Operation("LaunchLevel", &LaunchLevelScript::LaunchLevel)
        .Operation("AllowClose", &LaunchLevelScript::AllowClose);
    registry.Register<WorldMenuLevelScript>("WorldMenuLevelScript")
        .Field("level", &WorldMenuLevelScript::level)
        .Field("title", &WorldMenuLevelScript::title);
    registry.Register<SecretMenuScript>("SecretMenuScript")
        .Field("level", &SecretMenuScript::level)
        .Field("worldMenu", &SecretMenuScript::worldMenu);
    registry.Register<TmpScriptLaunch>("TmpScriptLaunch")
        .Field("buttonRetry", &TmpScriptLaunch::buttonRetry)
        .Field("buttonRetry2", &TmpScriptLaunch::buttonRetry2)
        .Operation("Retry", &TmpScriptLaunch::Retry)
        .Operation("LaunchLevel", &TmpScriptLaunch::LaunchLevel);
}

}  // namespace game
