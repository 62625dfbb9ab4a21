/*
 * Binds the progress components to the engine's type registry by pairing string names with member
 * pointers, so that members can be reached by name. Control goes first to the skins types, then
 * through the types bound here, and last to the daily types, all adding to one shared registry.
 * Fields name data, operations name methods, and a state function reports values that are not
 * fields. Globals expose static values through callbacks that read them when invoked. A name and
 * its member are separate: renaming the member leaves the string as it was, and the compiler does
 * not check that the two agree.
 */
#include "game/progress/Register.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/NotificationScript.h"
#include "game/progress/BonusSettingsScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/LevelUnlockManagerScript.h"
#include "game/progress/LifeSettingsScript.h"
#include "game/progress/MedalMenuScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/progress/OneRewardScript.h"
#include "game/progress/PanelEndScript.h"
#include "game/progress/RecapRewardScript.h"
#include "game/progress/RegisterDaily.h"
#include "game/progress/RegisterSkins.h"
#include "game/progress/RewardChestScript.h"
#include "game/progress/SkinsSettingsScript.h"
#include "game/progress/StarsMenuScript.h"
#include "game/progress/UnlockLevelScript.h"

#include <nlohmann/json.hpp>

namespace game {

// Each chain starts with Register for one class and ends at its semicolon, so a new member belongs
// inside the chain of its own class. Taking a member pointer needs the complete class and access
// to the member, so the class header has to be included above and the bound member has to be
// accessible from this free function.
void RegisterProgressTypes() {
    // The skins components have their own function, which runs before SkinsSettingsScript is bound
    // further down. Without this call, registering the progress types would no longer cover the
    // dressed model, the skins panel, its cards and the skin slider.
    RegisterSkinsTypes();
    // The reference matters: the chains below must add to the shared instance and not to a local
    // copy. The skins and daily functions take no argument and fetch the same instance for
    // themselves.
    auto& registry = engine::TypeRegistry::Instance();
    // Only data is bound for GameSettingsScript, so this entry offers none of its methods by name.
    // Its static members exist and OnValueChange belong to no single object, so they are exposed
    // as globals near the end instead of as fields.
    registry.Register<GameSettingsScript>("GameSettingsScript")
        .Field("lastLevel", &GameSettingsScript::lastLevel)
        .Field("life", &GameSettingsScript::life)
        .Field("medalGold", &GameSettingsScript::medalGold)
        .Field("stars", &GameSettingsScript::stars)
        .Field("levelUpRef", &GameSettingsScript::levelUpRef)
        .Field("challenge", &GameSettingsScript::challenge);
    // The level fields run from 1 to 16, with no level_0, and each string has to carry the same
    // number as its pointer. Where two members share a type, a slip such as "level_7" paired with
    // level_8 still compiles, and whatever is stored under the name level_7 then lands in the
    // wrong member.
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
    // Levels come in pairs here: level_N is followed by its value_N, for N from 1 to 16, which
    // makes 32 entries before textMissions and missionsLevel. Adding a level takes both lines,
    // since with one of them missing half of the pair could not be reached by name.
    registry.Register<MissionsDataScript>("MissionsDataScript")
        .Field("level_1", &MissionsDataScript::level_1)
        .Field("value_1", &MissionsDataScript::value_1)
        .Field("level_2", &MissionsDataScript::level_2)
        .Field("value_2", &MissionsDataScript::value_2)
        .Field("level_3", &MissionsDataScript::level_3)
        .Field("value_3", &MissionsDataScript::value_3)
        .Field("level_4", &MissionsDataScript::level_4)
        .Field("value_4", &MissionsDataScript::value_4)
        .Field("level_5", &MissionsDataScript::level_5)
        .Field("value_5", &MissionsDataScript::value_5)
        .Field("level_6", &MissionsDataScript::level_6)
        .Field("value_6", &MissionsDataScript::value_6)
        .Field("level_7", &MissionsDataScript::level_7)
        .Field("value_7", &MissionsDataScript::value_7)
        .Field("level_8", &MissionsDataScript::level_8)
        .Field("value_8", &MissionsDataScript::value_8)
        .Field("level_9", &MissionsDataScript::level_9)
        .Field("value_9", &MissionsDataScript::value_9)
        .Field("level_10", &MissionsDataScript::level_10)
        .Field("value_10", &MissionsDataScript::value_10)
        .Field("level_11", &MissionsDataScript::level_11)
        .Field("value_11", &MissionsDataScript::value_11)
        .Field("level_12", &MissionsDataScript::level_12)
        .Field("value_12", &MissionsDataScript::value_12)
        .Field("level_13", &MissionsDataScript::level_13)
        .Field("value_13", &MissionsDataScript::value_13)
        .Field("level_14", &MissionsDataScript::level_14)
        .Field("value_14", &MissionsDataScript::value_14)
        .Field("level_15", &MissionsDataScript::level_15)
        .Field("value_15", &MissionsDataScript::value_15)
        .Field("level_16", &MissionsDataScript::level_16)
        .Field("value_16", &MissionsDataScript::value_16)
        .Field("textMissions", &MissionsDataScript::textMissions)
        .Field("missionsLevel", &MissionsDataScript::missionsLevel);
    // The counters are fields for the state dump.
    registry.Register<MissionsLevelScript>("MissionsLevelScript")
        .Field("clipCompleted", &MissionsLevelScript::clipCompleted)
        .Field("missionGold", &MissionsLevelScript::missionGold)
        .Field("nbrGoldGoal", &MissionsLevelScript::nbrGoldGoal)
        .Field("gold", &MissionsLevelScript::gold)
        .Field("missionZone", &MissionsLevelScript::missionZone)
        .Field("secretAreas", &MissionsLevelScript::secretAreas)
        .Field("missionMonster", &MissionsLevelScript::missionMonster)
        .Field("nbrMonsterGoal", &MissionsLevelScript::nbrMonsterGoal)
        .Field("monsters", &MissionsLevelScript::monsters)
        .Field("elementMonsters", &MissionsLevelScript::elementMonsters)
        .Field("missionNoMonster", &MissionsLevelScript::missionNoMonster)
        .Field("missionJump", &MissionsLevelScript::missionJump)
        .Field("nbrJumpGoal", &MissionsLevelScript::nbrJumpGoal)
        .Field("jumps", &MissionsLevelScript::jumps)
        .Field("missionPlaneur", &MissionsLevelScript::missionPlaneur)
        .Field("nbrCircleGoal", &MissionsLevelScript::nbrCircleGoal)
        .Field("circles", &MissionsLevelScript::circles)
        .Field("missionTNT", &MissionsLevelScript::missionTNT)
        .Field("nbrTNTKill", &MissionsLevelScript::nbrTNTKill)
        .Field("tntMonsters", &MissionsLevelScript::tntMonsters)
        .Field("missionNitro", &MissionsLevelScript::missionNitro)
        .Field("nbrNitroGold", &MissionsLevelScript::nbrNitroGold)
        .Field("nitroGold", &MissionsLevelScript::nitroGold)
        .Field("missionBox", &MissionsLevelScript::missionBox)
        .Field("nbrBoxGoal", &MissionsLevelScript::nbrBoxGoal)
        .Field("boxes", &MissionsLevelScript::boxes)
        .Field("animatorStars", &MissionsLevelScript::animatorStars)
        .Field("explodeStarsParticles", &MissionsLevelScript::explodeStarsParticles)
        .Field("starsSprite", &MissionsLevelScript::starsSprite)
        .Field("animatorPopUp", &MissionsLevelScript::animatorPopUp)
        .Field("reference", &MissionsLevelScript::reference)
        .Field("missionsValided", &MissionsLevelScript::missionsValided)
        .Operation("IncreaseGold", &MissionsLevelScript::IncreaseGold)
        .Operation("IncreaseNitroGold", &MissionsLevelScript::IncreaseNitroGold)
        .Operation("IncreaseBox", &MissionsLevelScript::IncreaseBox)
        .Operation("FindSecretArea", &MissionsLevelScript::FindSecretArea)
        .Operation("CountJump", &MissionsLevelScript::CountJump)
        .Operation("ResetJump", &MissionsLevelScript::ResetJump)
        .Operation("IncreaseCircle", &MissionsLevelScript::IncreaseCircle)
        .Operation("MonsterDead", &MissionsLevelScript::MonsterDead)
        .Operation("MonsterDeadElement", &MissionsLevelScript::MonsterDeadElement)
        .Operation("MonsterTNTDead", &MissionsLevelScript::MonsterTNTDead)
        .Operation("CheckAtEnd", &MissionsLevelScript::CheckAtEnd)
        .Operation("ValideMissions", &MissionsLevelScript::ValideMissions);
    // StarsMenuScript is bound as data only: its level, mission, image and menu can be reached by
    // name, while its methods get no name to be called by.
    registry.Register<StarsMenuScript>("StarsMenuScript")
        .Field("level", &StarsMenuScript::level)
        .Field("mission", &StarsMenuScript::mission)
        .Field("myImage", &StarsMenuScript::myImage)
        .Field("worldMenu", &StarsMenuScript::worldMenu);
    // Two sets of ranking entries sit side by side: ranking_name and ranking_time, then
    // rankingPos, rankingName and rankingScore. ranking_name and rankingName are two names for two
    // members, so one cannot stand in for the other. In the same way medalReference is a field of
    // each panel object, while the static medalRef is exposed further down as a global.
    registry.Register<PanelEndScript>("PanelEndScript")
        .Field("timerText", &PanelEndScript::timerText)
        .Field("bestText", &PanelEndScript::bestText)
        .Field("buttonRetry", &PanelEndScript::buttonRetry)
        .Field("newRecordText", &PanelEndScript::newRecordText)
        .Field("sound", &PanelEndScript::sound)
        .Field("missions", &PanelEndScript::missions)
        .Field("goldText", &PanelEndScript::goldText)
        .Field("goldIcon", &PanelEndScript::goldIcon)
        .Field("wordBest", &PanelEndScript::wordBest)
        .Field("valueBest", &PanelEndScript::valueBest)
        .Field("ranking_name", &PanelEndScript::ranking_name)
        .Field("ranking_time", &PanelEndScript::ranking_time)
        .Field("animatorStars", &PanelEndScript::animatorStars)
        .Field("explodeStarsParticles", &PanelEndScript::explodeStarsParticles)
        .Field("starsSprite", &PanelEndScript::starsSprite)
        .Field("textEmerald", &PanelEndScript::textEmerald)
        .Field("imageEmerald", &PanelEndScript::imageEmerald)
        .Field("medal", &PanelEndScript::medal)
        .Field("medalReference", &PanelEndScript::medalReference)
        .Field("missionsStr", &PanelEndScript::missionsStr)
        .Field("chestImg", &PanelEndScript::chestImg)
        .Field("chestShadow", &PanelEndScript::chestShadow)
        .Field("rankingPos", &PanelEndScript::rankingPos)
        .Field("rankingName", &PanelEndScript::rankingName)
        .Field("rankingScore", &PanelEndScript::rankingScore)
        .Field("nbrRewardsText", &PanelEndScript::nbrRewardsText)
        .Field("tuto", &PanelEndScript::tuto)
        .Field("storeUrl", &PanelEndScript::storeUrl)
        .Operation("Retry", &PanelEndScript::Retry)
        .Operation("Share", &PanelEndScript::Share)
        .Operation("Rate", &PanelEndScript::Rate)
        .Operation("MedalSound", &PanelEndScript::MedalSound);
    // The names level, worldMenu and myImage also occur in the StarsMenuScript chain. Each chain
    // binds the members of its own class, so a change to one of them here leaves the stars entry
    // untouched and may have to be repeated there.
    registry.Register<MedalMenuScript>("MedalMenuScript")
        .Field("level", &MedalMenuScript::level)
        .Field("worldMenu", &MedalMenuScript::worldMenu)
        .Field("colors", &MedalMenuScript::colors)
        .Field("myImage", &MedalMenuScript::myImage)
        .Field("medalReference", &MedalMenuScript::medalReference)
        .Operation("GreyImage", &MedalMenuScript::GreyImage);
    // The seagull and nitro entries each have a speed and a duration, while tnt has useTnt alone.
    // This chain holds the per-object values only; the static exist of the same class is added as
    // a global below.
    registry.Register<BonusSettingsScript>("BonusSettingsScript")
        .Field("price", &BonusSettingsScript::price)
        .Field("speedSeagull", &BonusSettingsScript::speedSeagull)
        .Field("durationSeagull", &BonusSettingsScript::durationSeagull)
        .Field("useTnt", &BonusSettingsScript::useTnt)
        .Field("speedNitro", &BonusSettingsScript::speedNitro)
        .Field("durationNitro", &BonusSettingsScript::durationNitro)
        .Field("settings", &BonusSettingsScript::settings);
    // The operations in this chain pass a bare method address, which is clear while each name has
    // a single overload. A second overload of JustUnlock, for example, could make its address
    // ambiguous and call for a static_cast to the wanted signature, as the skins bindings do for
    // SelectSkin.
    registry.Register<LevelUnlockManagerScript>("LevelUnlockManagerScript")
        .Field("infoLevel", &LevelUnlockManagerScript::infoLevel)
        .Field("iconLevel", &LevelUnlockManagerScript::iconLevel)
        .Field("buttonLevel", &LevelUnlockManagerScript::buttonLevel)
        .Field("infoAnim", &LevelUnlockManagerScript::infoAnim)
        .Field("infoBoss", &LevelUnlockManagerScript::infoBoss)
        .Field("bossMM", &LevelUnlockManagerScript::bossMM)
        .Field("clipUnlock", &LevelUnlockManagerScript::clipUnlock)
        .Field("menuManager", &LevelUnlockManagerScript::menuManager)
        .Field("debug", &LevelUnlockManagerScript::debug)
        .Field("panelRate", &LevelUnlockManagerScript::panelRate)
        .Field("buttonsUnlock", &LevelUnlockManagerScript::buttonsUnlock)
        .Field("lastPos", &LevelUnlockManagerScript::lastPos)
        .Operation("ForceUnlock", &LevelUnlockManagerScript::ForceUnlock)
        .Operation("CheckAvailability", &LevelUnlockManagerScript::CheckAvailability)
        .Operation("JustUnlock", &LevelUnlockManagerScript::JustUnlock);
    // Buy and ForceBuy, like LaunchVideo and CheckVideo, are bound under separate names, so the
    // name used decides which method runs. The chain itself puts no order or condition between
    // them; whatever rules they need have to be kept by the methods and their callers.
    registry.Register<UnlockLevelScript>("UnlockLevelScript")
        .Field("textPrice", &UnlockLevelScript::textPrice)
        .Field("mainGO", &UnlockLevelScript::mainGO)
        .Field("redColor", &UnlockLevelScript::redColor)
        .Field("unlockManager", &UnlockLevelScript::unlockManager)
        .Field("unlockGO", &UnlockLevelScript::unlockGO)
        .Field("loadGO", &UnlockLevelScript::loadGO)
        .Field("menuManager", &UnlockLevelScript::menuManager)
        .Field("level", &UnlockLevelScript::level)
        .Field("multi", &UnlockLevelScript::multi)
        .Operation("Show", &UnlockLevelScript::Show)
        .Operation("Buy", &UnlockLevelScript::Buy)
        .Operation("LaunchVideo", &UnlockLevelScript::LaunchVideo)
        .Operation("Close", &UnlockLevelScript::Close)
        .Operation("CheckVideo", &UnlockLevelScript::CheckVideo)
        .Operation("ForceBuy", &UnlockLevelScript::ForceBuy);

    // The skin store: its selection is a field for the state dump.
    registry.Register<SkinsSettingsScript>("SkinsSettingsScript")
        .Field("skinsSelected", &SkinsSettingsScript::skinsSelected);
    // The reward chest, its card and its recap tiles; the counters are fields for the state dump.
    registry.Register<RewardChestScript>("RewardChestScript")
        .Field("animPanelEnd", &RewardChestScript::animPanelEnd)
        .Field("rewardScript", &RewardChestScript::rewardScript)
        .Field("chestImg", &RewardChestScript::chestImg)
        .Field("buttonMenu", &RewardChestScript::buttonMenu)
        .Field("nbrRewardText", &RewardChestScript::nbrRewardText)
        .Field("recapReward", &RewardChestScript::recapReward)
        .Field("recatText", &RewardChestScript::recatText)
        .Field("loadingPanel", &RewardChestScript::loadingPanel)
        .Field("panelPause", &RewardChestScript::panelPause)
        .Field("onlyOnce", &RewardChestScript::onlyOnce)
        .Field("canJumpChest", &RewardChestScript::canJumpChest)
        .Field("nbrReward", &RewardChestScript::nbrReward)
        .Field("pos", &RewardChestScript::pos)
        .Field("savNbrReward", &RewardChestScript::savNbrReward)
        .Field("buttonMenuOnce", &RewardChestScript::buttonMenuOnce)
        .Field("secondLoot", &RewardChestScript::secondLoot)
        .Operation("PopUpRewards", &RewardChestScript::PopUpRewards)
        .Operation("MenuButton", &RewardChestScript::MenuButton)
        .Operation("RepeatLevel", &RewardChestScript::RepeatLevel);
    // The names mix singular and plural, as in resourceCard, resourcesGO, resourcesText and
    // iconResources, and the strings follow the members letter for letter. The recap tile below
    // has a similar entry spelled iconResource, so a name copied from one class to the other does
    // not fit. HideReward is the one method of the card that is bound; the rest of the chain is
    // data.
    registry.Register<OneRewardScript>("OneRewardScript")
        .Field("nameItem", &OneRewardScript::nameItem)
        .Field("kindText", &OneRewardScript::kindText)
        .Field("levelText", &OneRewardScript::levelText)
        .Field("numericText", &OneRewardScript::numericText)
        .Field("cardBB", &OneRewardScript::cardBB)
        .Field("sliderText", &OneRewardScript::sliderText)
        .Field("slider", &OneRewardScript::slider)
        .Field("resourcesAnim", &OneRewardScript::resourcesAnim)
        .Field("resourcesText", &OneRewardScript::resourcesText)
        .Field("iconResources", &OneRewardScript::iconResources)
        .Field("iconCard", &OneRewardScript::iconCard)
        .Field("progressAnim", &OneRewardScript::progressAnim)
        .Field("progressImg", &OneRewardScript::progressImg)
        .Field("arrowProgress", &OneRewardScript::arrowProgress)
        .Field("resourceCard", &OneRewardScript::resourceCard)
        .Field("bonusBoostCard", &OneRewardScript::bonusBoostCard)
        .Field("resourcesGO", &OneRewardScript::resourcesGO)
        .Field("sliderGO", &OneRewardScript::sliderGO)
        .Field("upgradeAvailable", &OneRewardScript::upgradeAvailable)
        .Field("color", &OneRewardScript::color)
        .Field("allStars", &OneRewardScript::allStars)
        .Field("startResource", &OneRewardScript::startResource)
        .Field("endResource", &OneRewardScript::endResource)
        .Field("animationTime", &OneRewardScript::animationTime)
        .Field("skinsQuantity", &OneRewardScript::skinsQuantity)
        .Operation("HideReward", &OneRewardScript::HideReward);
    // Show is bound while Prepar and PreparSkins, which take arguments, are not. The values Prepar
    // stores are fields, though, so setting isSkins to false, currLoot to emerald and quantity to
    // 25 and then running Show gives "+25" with the emerald picture. The private animator has no
    // entry; Awake fetches it.
    registry.Register<RecapRewardScript>("RecapRewardScript")
        .Field("BBGo", &RecapRewardScript::BBGo)
        .Field("resourceGo", &RecapRewardScript::resourceGo)
        .Field("skins", &RecapRewardScript::skins)
        .Field("BBimage", &RecapRewardScript::BBimage)
        .Field("TextQuantity", &RecapRewardScript::TextQuantity)
        .Field("iconResource", &RecapRewardScript::iconResource)
        .Field("iconSkins", &RecapRewardScript::iconSkins)
        .Field("starsSkins", &RecapRewardScript::starsSkins)
        .Field("currLoot", &RecapRewardScript::currLoot)
        .Field("quantity", &RecapRewardScript::quantity)
        .Field("isSkins", &RecapRewardScript::isSkins)
        .Operation("Show", &RecapRewardScript::Show);
    // The callback reads exist each time it runs, so the report follows the current value. Passing
    // the value itself at this point would freeze it at what it was during registration.
    registry.AddGlobal("SkinsSettingsScript.exist",
                       [] { return nlohmann::json(SkinsSettingsScript::exist); });
    // Only the number of subscribers goes into the JSON, so two subscriptions read as 2 and
    // nothing here tells who they are. Like the value above, it is counted at the moment of the
    // call.
    registry.AddGlobal("SkinsSettingsScript.OnValueChange.subscribers",
                       [] { return nlohmann::json(SkinsSettingsScript::OnValueChange.count()); });

    // Globals stand outside the type chains, so the class name is written into the string. Several
    // classes have a static exist, and the prefix is what keeps their entries apart.
    registry.AddGlobal("GameSettingsScript.exist",
                       [] { return nlohmann::json(GameSettingsScript::exist); });
    // Subscribers left behind by destroyed objects would show here.
    registry.AddGlobal("GameSettingsScript.OnValueChange.subscribers",
                       [] { return nlohmann::json(GameSettingsScript::OnValueChange.count()); });
    // This value can be read without any MissionsDataScript object at hand, unlike the level and
    // value fields above, which are reached through member pointers and so need one.
    registry.AddGlobal("MissionsDataScript.exist",
                       [] { return nlohmann::json(MissionsDataScript::exist); });
    // medalRef is static, so there is one value however many end panels exist. Its type has to be
    // convertible to JSON, or this callback stops compiling.
    registry.AddGlobal("PanelEndScript.medalRef",
                       [] { return nlohmann::json(PanelEndScript::medalRef); });
    // exist has to stay static for this to compile: the callback captures nothing and so has no
    // object from which it could read an ordinary member.
    registry.AddGlobal("BonusSettingsScript.exist",
                       [] { return nlohmann::json(BonusSettingsScript::exist); });
    // The matching entry for ChallengeReferenceScript is not in this list; it is added in
    // RegisterDailyTypes, next to the class it belongs to.
    registry.AddGlobal("MedalReferenceScript.exist",
                       [] { return nlohmann::json(MedalReferenceScript::exist); });

    // The lives clock of the menu.
    registry.Register<LifeSettingsScript>("LifeSettingsScript")
        .Field("goTime", &LifeSettingsScript::goTime)
        .Field("valueTime", &LifeSettingsScript::valueTime)
        .Field("notificationsScript", &LifeSettingsScript::notificationsScript)
        .Field("lifeFrequency", &LifeSettingsScript::lifeFrequency)
        .Field("str", &LifeSettingsScript::str)
        .Field("zero", &LifeSettingsScript::zero)
        .Operation("NewTiming", &LifeSettingsScript::NewTiming)
        .Operation("RefreshTimer", &LifeSettingsScript::RefreshTimer)
        .Operation("RefreshText", &LifeSettingsScript::RefreshText)
        .State(+[](const LifeSettingsScript& clock) {
            // showTime and savSecondLeft have no field entries, so this function is what reports
            // them, and it can only read them because the clock arrives as const. Each inner pair
            // starts with a string, so nlohmann builds an object with two keys and not an array of
            // arrays. The plus sign before the lambda turns it into a plain function pointer,
            // which is possible only while it captures nothing.
            return nlohmann::json{{"showTime", clock.showTime},
                                  {"savSecondLeft", clock.savSecondLeft}};
        });

    // The challenge and gift types are bound last, once the types and globals above are in place.
    // A new daily component belongs in that function, and this single call then picks it up.
    RegisterDailyTypes();
}

}  // namespace game
