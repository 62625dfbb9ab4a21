/*
 * Enters the menu's components in the engine's type registry, which ties text names to C++
 * members. A field entry pairs a name with a data member, an operation entry pairs one with a
 * method, and a state function builds JSON from a component. Static values are entered as globals,
 * through small functions that read them when called. The compiler doesn't compare the texts with
 * the members, so renaming a member leaves its text unchanged, and changing a text breaks whatever
 * still looks up the old one. PanelUpgradeScript.h and PanelStartScript.h only forward-declare
 * their engine types; the engine headers included here supply the full ones.
 */
#include "game/menu/Register.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Vec2Operations.h"
#include "game/menu/ButtonMenuScript.h"
#include "game/menu/FollowValueScript.h"
#include "game/menu/LaunchLevelScript.h"
#include "game/menu/LoadingScreenScript.h"
#include "game/menu/MenuManagerScript.h"
#include "game/menu/NotificationMenuScript.h"
#include "game/menu/NotificationScript.h"
#include "game/menu/PanelGemsScript.h"
#include "game/menu/PanelLifeMenuScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/menu/PanelNeedEmeraldScript.h"
#include "game/menu/PanelQuitScript.h"
#include "game/menu/PanelRateScript.h"
#include "game/menu/PanelShopScript.h"
#include "game/menu/PanelStartScript.h"
#include "game/menu/PanelUpgradeScript.h"
#include "game/menu/RegisterCardShop.h"
#include "game/menu/SecretMenuScript.h"
#include "game/menu/SettingsScript.h"
#include "game/menu/SoundsScript.h"
#include "game/menu/TmpScriptLaunch.h"
#include "game/menu/WorldMenuLevelScript.h"
#include "game/progress/GameSettingsScript.h"

#include <nlohmann/json.hpp>

namespace game {

void RegisterMenuTypes() {
    // Held by reference, so that the entries go into the shared registry and not into a local
    // copy.
    auto& registry = engine::TypeRegistry::Instance();
    // The card shop's types have their own function. Calling it from here means that whoever calls
    // RegisterMenuTypes gets both sets and needn't know about the split.
    RegisterCardShopTypes();

    // The boot scene's loading screen, the menu's sections and tabs, the panel stack and the
    // wallet's labels.
    registry.Register<LoadingScreenScript>("LoadingScreenScript")
        .Field("loading", &LoadingScreenScript::loading)
        .Field("name_scene", &LoadingScreenScript::name_scene)
        .Field("valuePercent", &LoadingScreenScript::valuePercent)
        .Field("percent", &LoadingScreenScript::percent)
        .Field("value", &LoadingScreenScript::value);
    // The Go methods become operations, so the menu's sections can be reached by name without a
    // caller that is compiled against this class. The contentShop field also exists on
    // PanelShopScript; the two are separate members, and setting one doesn't set the other.
    registry.Register<MenuManagerScript>("MenuManagerScript")
        .Field("backgroundMap", &MenuManagerScript::backgroundMap)
        .Field("contentScroll", &MenuManagerScript::contentScroll)
        .Field("mainAnim", &MenuManagerScript::mainAnim)
        .Field("onglets", &MenuManagerScript::onglets)
        .Field("contentShop", &MenuManagerScript::contentShop)
        .Field("shopCardsScript", &MenuManagerScript::shopCardsScript)
        .Field("panelChallenge", &MenuManagerScript::panelChallenge)
        .Field("panelShop", &MenuManagerScript::panelShop)
        .Field("dontMove", &MenuManagerScript::dontMove)
        .Operation("PosContentMap", &MenuManagerScript::PosContentMap)
        .Operation("GoShop", &MenuManagerScript::GoShop)
        .Operation("GoShopGems", &MenuManagerScript::GoShopGems)
        .Operation("GoShopGold", &MenuManagerScript::GoShopGold)
        .Operation("GoUpgrade", &MenuManagerScript::GoUpgrade)
        .Operation("GoMap", &MenuManagerScript::GoMap)
        .Operation("GoChallenge", &MenuManagerScript::GoChallenge)
        .Operation("GoSettings", &MenuManagerScript::GoSettings)
        .State(+[](const MenuManagerScript& menu) {
            // The section comes from an accessor and not from a data member, hence a state
            // function in place of a field. The inner braces matter: a pair that starts with a
            // string makes nlohmann::json build an object with the key "section", while a single
            // pair of braces would give a two-element array. The plus sign turns the lambda into a
            // plain function pointer.
            return nlohmann::json{{"section", menu.section()}};
        });
    // The results and reward screens' sound effects, by index.
    registry.Register<SoundsScript>("SoundsScript")
        .Field("hitSound", &SoundsScript::hitSound)
        .Field("longSound", &SoundsScript::longSound)
        .Operation("PLayButton", &SoundsScript::PLayButton)
        .Operation("PlayLong", &SoundsScript::PlayLong)
        .Operation("StopLong", &SoundsScript::StopLong)
        .Operation("StopAllLong", &SoundsScript::StopAllLong);
    // The chain ends at its semicolon. The result of Register isn't kept in a variable, so a
    // further field or operation of this type has to be added before that point.
    registry.Register<ButtonMenuScript>("ButtonMenuScript")
        .Field("background", &ButtonMenuScript::background)
        .Field("color", &ButtonMenuScript::color)
        .Operation("Show", &ButtonMenuScript::Show)
        .Operation("Reset", &ButtonMenuScript::Reset);
    // Entered with its name alone: the values it exposes are static and follow as globals below.
    registry.Register<PanelManagerScript>("PanelManagerScript");
    // The class stands here twice, as the template argument and as text. Only the text is the
    // registered name, so the class could be renamed in C++ while the text stays as it is for
    // existing lookups.
    registry.Register<FollowValueScript>("FollowValueScript")
        .Field("myType", &FollowValueScript::myType)
        .Field("addString", &FollowValueScript::addString)
        .Field("isTarget", &FollowValueScript::isTarget)
        .Field("target", &FollowValueScript::target)
        .Field("validIcon", &FollowValueScript::validIcon)
        .Operation("ChangeText", &FollowValueScript::ChangeText);
    // A static value has no object to be read from, so it is entered with a function that takes no
    // argument. The function reads the variable at the moment of the call and so reports later
    // changes; passing the value itself would freeze it as it was at registration.
    registry.AddGlobal("PanelManagerScript.open",
                       [] { return nlohmann::json(PanelManagerScript::open); });
    registry.AddGlobal("PanelManagerScript.alwaysHide",
                       [] { return nlohmann::json(PanelManagerScript::alwaysHide); });
    // Reports how many subscribers there are, since callbacks themselves can't be written as JSON.
    // A count that keeps rising as panels come and go points to a subscriber that was added and
    // not removed.
    registry.AddGlobal("PanelManagerScript.OnEscape.subscribers",
                       [] { return nlohmann::json(PanelManagerScript::OnEscape.count()); });

    // The map's scroll view reports its position as a 2-vector.
    engine::Vec2Operations::Instance().Register("ScrollChange", &MenuManagerScript::ScrollChange);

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
    // Data only: without an operation entry, this type's methods can't be called by name through
    // the registry.
    registry.Register<WorldMenuLevelScript>("WorldMenuLevelScript")
        .Field("level", &WorldMenuLevelScript::level)
        .Field("title", &WorldMenuLevelScript::title);
    // Fields only, like the type above. The level field is entered again although
    // WorldMenuLevelScript has one of the same name, because it is bound to this class's own
    // entry.
    registry.Register<SecretMenuScript>("SecretMenuScript")
        .Field("level", &SecretMenuScript::level)
        .Field("worldMenu", &SecretMenuScript::worldMenu);
    // LaunchLevel is also an operation of LaunchLevelScript. Names are entered on their own type's
    // chain, so the same text can serve two types, but a search for it finds both and a rename has
    // to pick the right one.
    registry.Register<TmpScriptLaunch>("TmpScriptLaunch")
        .Field("buttonRetry", &TmpScriptLaunch::buttonRetry)
        .Field("buttonRetry2", &TmpScriptLaunch::buttonRetry2)
        .Operation("Retry", &TmpScriptLaunch::Retry)
        .Operation("LaunchLevel", &TmpScriptLaunch::LaunchLevel);

    // Gems spent: the gold offers and their promotion, the missing-gold offer, the power-up
    // upgrades and the gems pop-up of a level.
    registry.Register<PanelShopScript>("PanelShopScript")
        .Field("menuManager", &PanelShopScript::menuManager)
        .Field("allGO", &PanelShopScript::allGO)
        .Field("contentShop", &PanelShopScript::contentShop)
        .Field("promoGO", &PanelShopScript::promoGO)
        .Field("promoOnglet", &PanelShopScript::promoOnglet)
        .Operation("buyGold", &PanelShopScript::buyGold)
        .Operation("HideOnglet", &PanelShopScript::HideOnglet)
        .Operation("ActivatePromo", &PanelShopScript::ActivatePromo);
    // PanelUpgradeScript calls ActivatePopEmerald directly in C++, so that method works without an
    // entry here. The text savEmerald is spelled like its member; changing the text alone would
    // break lookups by the present name.
    registry.Register<PanelNeedEmeraldScript>("PanelNeedEmeraldScript")
        .Field("popUp", &PanelNeedEmeraldScript::popUp)
        .Field("valueEmerald", &PanelNeedEmeraldScript::valueEmerald)
        .Field("colorRed", &PanelNeedEmeraldScript::colorRed)
        .Field("savEmerald", &PanelNeedEmeraldScript::savEmerald)
        .Field("newGold", &PanelNeedEmeraldScript::newGold)
        .Field("saveSender", &PanelNeedEmeraldScript::saveSender)
        .Field("menuManager", &PanelNeedEmeraldScript::menuManager)
        .Operation("UseEmerald", &PanelNeedEmeraldScript::UseEmerald)
        .Operation("Close", &PanelNeedEmeraldScript::Close);
    // The private partners are found at run time by FindPartners and so have no entry. canLevel
    // and goldNeed are results: OpenPanel resets the first and Upgrade recomputes the second, so a
    // value set from outside doesn't last. OpenPanel is the one operation here that takes an
    // argument, a string such as "tnt"; calling it by name has to supply that text, while Upgrade,
    // GetBackInfo and ClosePanel take nothing.
    registry.Register<PanelUpgradeScript>("PanelUpgradeScript")
        .Field("panelPopUp", &PanelUpgradeScript::panelPopUp)
        .Field("panelAnim", &PanelUpgradeScript::panelAnim)
        .Field("flyCards", &PanelUpgradeScript::flyCards)
        .Field("tntCards", &PanelUpgradeScript::tntCards)
        .Field("nitroCards", &PanelUpgradeScript::nitroCards)
        .Field("speedTitle", &PanelUpgradeScript::speedTitle)
        .Field("durationTitle", &PanelUpgradeScript::durationTitle)
        .Field("speedText", &PanelUpgradeScript::speedText)
        .Field("durationText", &PanelUpgradeScript::durationText)
        .Field("speedValue", &PanelUpgradeScript::speedValue)
        .Field("durationValue", &PanelUpgradeScript::durationValue)
        .Field("upgradeSpeedValue", &PanelUpgradeScript::upgradeSpeedValue)
        .Field("upgradeDurationValue", &PanelUpgradeScript::upgradeDurationValue)
        .Field("priceValue", &PanelUpgradeScript::priceValue)
        .Field("redColor", &PanelUpgradeScript::redColor)
        .Field("punchline", &PanelUpgradeScript::punchline)
        .Field("buttonImage", &PanelUpgradeScript::buttonImage)
        .Field("iconImage", &PanelUpgradeScript::iconImage)
        .Field("textButton", &PanelUpgradeScript::textButton)
        .Field("canLevel", &PanelUpgradeScript::canLevel)
        .Field("goldNeed", &PanelUpgradeScript::goldNeed)
        .Operation("OpenPanel", &PanelUpgradeScript::OpenPanel)
        .Operation("Upgrade", &PanelUpgradeScript::Upgrade)
        .Operation("GetBackInfo", &PanelUpgradeScript::GetBackInfo)
        .Operation("ClosePanel", &PanelUpgradeScript::ClosePanel);
    registry.Register<PanelGemsScript>("PanelGemsScript")
        .Field("mainGO", &PanelGemsScript::mainGO)
        .Field("animator", &PanelGemsScript::animator)
        .Operation("Show", &PanelGemsScript::Show)
        .Operation("Close", &PanelGemsScript::Close);
    // promoOn is an inline static member, one value for the whole program, so it can be read even
    // when no PanelShopScript exists. The promotion's promoStart belongs to a component and has no
    // entry.
    registry.AddGlobal("PanelShopScript.promoOn",
                       [] { return nlohmann::json(PanelShopScript::promoOn); });

    // Settings, reminders and the upgrade badge, the rating prompt, the exit confirmation, the
    // lives pop-up and the start panel.
    registry.Register<SettingsScript>("SettingsScript")
        .Field("toggleFps", &SettingsScript::toggleFps)
        .Field("toggleSound", &SettingsScript::toggleSound)
        .Field("toggleNotif", &SettingsScript::toggleNotif)
        .Field("toggleGhost", &SettingsScript::toggleGhost)
        .Field("textBattery", &SettingsScript::textBattery)
        .Field("textSounds", &SettingsScript::textSounds)
        .Field("textNotif", &SettingsScript::textNotif)
        .Field("textGhost", &SettingsScript::textGhost)
        .Field("notificationsScript", &SettingsScript::notificationsScript)
        .Field("redColor", &SettingsScript::redColor)
        .Operation("ToggleFps", &SettingsScript::ToggleFps)
        .Operation("ToggleSounds", &SettingsScript::ToggleSounds)
        .Operation("ToggleNotif", &SettingsScript::ToggleNotif)
        .Operation("ToggleGhost", &SettingsScript::ToggleGhost)
        .Operation("Rate", &SettingsScript::Rate)
        .Operation("Facebook", &SettingsScript::Facebook)
        .Operation("OpenPrivacy", &SettingsScript::OpenPrivacy)
        .Operation("Share", &SettingsScript::Share)
        .Operation("SendEmail", &SettingsScript::SendEmail)
        .Operation("ShowAchievements", &SettingsScript::ShowAchievements)
        .State(+[](const SettingsScript& s) {
            // Four pairs that each start with a string become one object with four keys. The
            // values are read from the component passed in, which is const, so this path reports
            // the settings and can't change them; changes go through the Toggle operations above.
            return nlohmann::json{{"is30fps", s.is30fps},
                                  {"isMute", s.isMute},
                                  {"notifications", s.notifications},
                                  {"showGhost", s.showGhost}};
        });
    // CancelALL and AllNotif are entered with the same capitals as the methods. Callers by name
    // have to use that spelling.
    registry.Register<NotificationScript>("NotificationScript")
        .Field("textNotif", &NotificationScript::textNotif)
        .Operation("AllNotif", &NotificationScript::AllNotif)
        .Operation("LifeNotifications", &NotificationScript::LifeNotifications)
        .Operation("CancelALL", &NotificationScript::CancelALL);
    // Read through the class and not through an object, so it gives an answer even while no
    // NotificationScript is in the scene.
    registry.AddGlobal("NotificationScript.exist",
                       [] { return nlohmann::json(NotificationScript::exist); });
    registry.Register<NotificationMenuScript>("NotificationMenuScript")
        .Field("upgradeCards", &NotificationMenuScript::upgradeCards)
        .Field("notifCard", &NotificationMenuScript::notifCard)
        .Operation("Refresh", &NotificationMenuScript::Refresh);
    // CloseAppli is entered here and again for PanelQuitScript. The entries are independent, so
    // renaming the method in one class calls for a change in that class's entry only.
    registry.Register<PanelRateScript>("PanelRateScript")
        .Field("mainGO", &PanelRateScript::mainGO)
        .Field("description", &PanelRateScript::description)
        .Operation("Show", &PanelRateScript::Show)
        .Operation("Rate", &PanelRateScript::Rate)
        .Operation("Later", &PanelRateScript::Later)
        .Operation("Close", &PanelRateScript::Close)
        .Operation("CloseAppli", &PanelRateScript::CloseAppli);
    registry.Register<PanelQuitScript>("PanelQuitScript")
        .Field("mainGO", &PanelQuitScript::mainGO)
        .Operation("Show", &PanelQuitScript::Show)
        .Operation("Close", &PanelQuitScript::Close)
        .Operation("CloseAppli", &PanelQuitScript::CloseAppli);
    // redColor is a separate field on this type, on PanelUpgradeScript and on SettingsScript, so a
    // new shade has to be set on each of the three. The same holds for menuManager, which the shop
    // panel and the gem offer have as well.
    registry.Register<PanelLifeMenuScript>("PanelLifeMenuScript")
        .Field("textPrice", &PanelLifeMenuScript::textPrice)
        .Field("mainGO", &PanelLifeMenuScript::mainGO)
        .Field("redColor", &PanelLifeMenuScript::redColor)
        .Field("menuManager", &PanelLifeMenuScript::menuManager)
        .Field("buyButton", &PanelLifeMenuScript::buyButton)
        .Operation("Show", &PanelLifeMenuScript::Show)
        .Operation("Close", &PanelLifeMenuScript::Close)
        .Operation("Buy", &PanelLifeMenuScript::Buy);
    // ClosePanel plays an animation on goPanel, so the operation has no effect until that field is
    // set. Unlike PanelUpgradeScript, this class doesn't add itself to the panel manager, which
    // leaves ClosePanel as the one method it offers for closing.
    registry.Register<PanelStartScript>("PanelStartScript")
        .Field("goPanel", &PanelStartScript::goPanel)
        .Operation("ClosePanel", &PanelStartScript::ClosePanel);
}

}  // namespace game
