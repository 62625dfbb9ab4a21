/*
 * Binds the daily challenge and gift calendar components to the shared type registry, pairing
 * string names with their members and methods. One call handles the component types in turn and
 * then adds a global that reads a static value on demand. No component is created and none of the
 * bound methods is run here; their addresses are only handed over.
 */
#include "game/progress/RegisterDaily.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/ChallengeReferenceScript.h"
#include "game/progress/DailyGiftScript.h"
#include "game/progress/PanelChallengeGameScript.h"
#include "game/progress/PanelChallengeScript.h"

#include <nlohmann/json.hpp>

namespace game {

void RegisterDailyTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The range level_1 to level_16 is the same as in the medal references and the missions data.
    // A seventeenth level would therefore need new members and new entries in all three classes.
    registry.Register<ChallengeReferenceScript>("ChallengeReferenceScript")
        .Field("level_1", &ChallengeReferenceScript::level_1)
        .Field("level_2", &ChallengeReferenceScript::level_2)
        .Field("level_3", &ChallengeReferenceScript::level_3)
        .Field("level_4", &ChallengeReferenceScript::level_4)
        .Field("level_5", &ChallengeReferenceScript::level_5)
        .Field("level_6", &ChallengeReferenceScript::level_6)
        .Field("level_7", &ChallengeReferenceScript::level_7)
        .Field("level_8", &ChallengeReferenceScript::level_8)
        .Field("level_9", &ChallengeReferenceScript::level_9)
        .Field("level_10", &ChallengeReferenceScript::level_10)
        .Field("level_11", &ChallengeReferenceScript::level_11)
        .Field("level_12", &ChallengeReferenceScript::level_12)
        .Field("level_13", &ChallengeReferenceScript::level_13)
        .Field("level_14", &ChallengeReferenceScript::level_14)
        .Field("level_15", &ChallengeReferenceScript::level_15)
        .Field("level_16", &ChallengeReferenceScript::level_16);
    // raking_name is spelled alike in the string and in the member, right beside ranking_time.
    // Changing the string alone would change the name under which the member is registered, and
    // anything that still uses the old one would have to change with it. rankingName is a separate
    // entry for another member.
    registry.Register<PanelChallengeScript>("PanelChallengeScript")
        .Field("levelText", &PanelChallengeScript::levelText)
        .Field("raking_name", &PanelChallengeScript::raking_name)
        .Field("ranking_time", &PanelChallengeScript::ranking_time)
        .Field("valueRewards", &PanelChallengeScript::valueRewards)
        .Field("spriteRewards", &PanelChallengeScript::spriteRewards)
        .Field("loading", &PanelChallengeScript::loading)
        .Field("slider", &PanelChallengeScript::slider)
        .Field("imageLevel", &PanelChallengeScript::imageLevel)
        .Field("allValid", &PanelChallengeScript::allValid)
        .Field("allGoRewards", &PanelChallengeScript::allGoRewards)
        .Field("allAnim", &PanelChallengeScript::allAnim)
        .Field("rankingPos", &PanelChallengeScript::rankingPos)
        .Field("rankingName", &PanelChallengeScript::rankingName)
        .Field("rankingScore", &PanelChallengeScript::rankingScore)
        .Field("goldRewards", &PanelChallengeScript::goldRewards)
        .Field("boostRewards", &PanelChallengeScript::boostRewards)
        .Field("notifChallenge", &PanelChallengeScript::notifChallenge)
        .Field("currLevel", &PanelChallengeScript::currLevel)
        .Operation("Refresh", &PanelChallengeScript::Refresh)
        .Operation("LaunchChallenge", &PanelChallengeScript::LaunchChallenge);
    // Show and Close are also operation names of DailyGiftScript. Each pair is bound to the
    // methods of its own class, so the type has to be known as well as the name.
    registry.Register<PanelChallengeGameScript>("PanelChallengeGameScript")
        .Field("values", &PanelChallengeGameScript::values)
        .Field("mainGO", &PanelChallengeGameScript::mainGO)
        .Operation("Show", &PanelChallengeGameScript::Show)
        .Operation("Close", &PanelChallengeGameScript::Close);
    // The operations are independent entries, and the chain sets no order between Show,
    // ClaimReward, RefreshText and Close. Any order they depend on has to be kept by the methods
    // or by whoever calls them.
    registry.Register<DailyGiftScript>("DailyGiftScript")
        .Field("backgroundImage", &DailyGiftScript::backgroundImage)
        .Field("dayText", &DailyGiftScript::dayText)
        .Field("mainGO", &DailyGiftScript::mainGO)
        .Field("gifts", &DailyGiftScript::gifts)
        .Field("iconSkins", &DailyGiftScript::iconSkins)
        .Field("lastDay", &DailyGiftScript::lastDay)
        .Field("skinsRef", &DailyGiftScript::skinsRef)
        .Operation("Show", &DailyGiftScript::Show)
        .Operation("ClaimReward", &DailyGiftScript::ClaimReward)
        .Operation("RefreshText", &DailyGiftScript::RefreshText)
        .Operation("Close", &DailyGiftScript::Close);

    // The static is read when the callback runs, so a change made after registration still shows
    // in the report.
    registry.AddGlobal("ChallengeReferenceScript.exist",
                       [] { return nlohmann::json(ChallengeReferenceScript::exist); });
}

}  // namespace game
