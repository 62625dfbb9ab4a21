/*
 * Describes the components of the game's screens to the engine's type registry, giving each class
 * a text key and listing the fields and operations that can be reached by name.
 * RegisterScreensTypes is the entry point: it registers two types itself and hands the others to
 * RegisterOverlayTypes, both filling the one registry that TypeRegistry::Instance returns. Each
 * entry pairs a string with a member pointer, so the compiler checks the member but not the
 * spelling of the string.
 */
#include "game/screens/Register.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/powerups/BoostScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/screens/BDScript.h"
#include "game/screens/BenardVisibleScript.h"
#include "game/screens/BernardScript.h"
#include "game/screens/LoadSceneScript.h"
#include "game/screens/PanelPauseScript.h"
#include "game/screens/PanelRezScript.h"
#include "game/screens/PanelTutoBoostScript.h"
#include "game/screens/PanelTutoScript.h"
#include "game/screens/WorldAnchorScript.h"
#include "game/services/AdsManagerScript.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// The pause screen, the tutorial's overlays and signs, and the comic.
void RegisterOverlayTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<PanelPauseScript>("PanelPauseScript")
        .Field("mainGO", &PanelPauseScript::mainGO)
        .Field("timeSec", &PanelPauseScript::timeSec)
        .Field("missionsStr", &PanelPauseScript::missionsStr)
        .Field("stars", &PanelPauseScript::stars)
        .Field("loadingGO", &PanelPauseScript::loadingGO)
        .Field("missionsGO", &PanelPauseScript::missionsGO)
        .Field("panelRez", &PanelPauseScript::panelRez)
        .Field("pauseButton", &PanelPauseScript::pauseButton)
        .Operation("Show", &PanelPauseScript::Show)
        .Operation("Close", &PanelPauseScript::Close)
        .Operation("Replay", &PanelPauseScript::Replay)
        .Operation("GoMenu", &PanelPauseScript::GoMenu);
    // myAnim and rgpdScript are public too but are left out, as is the private listener state.
    // currSteps is an enum whose names come from the EnumNames specialization in
    // PanelTutoScript.h: a step added to the enum needs its name at the same position there, so
    // that "welcome" stays with the first value and "done" with the last.
    registry.Register<PanelTutoScript>("PanelTutoScript")
        .Field("mainGO", &PanelTutoScript::mainGO)
        .Field("joystick", &PanelTutoScript::joystick)
        .Field("jump", &PanelTutoScript::jump)
        .Field("valueText", &PanelTutoScript::valueText)
        .Field("value", &PanelTutoScript::value)
        .Field("BD", &PanelTutoScript::BD)
        .Field("musicGame", &PanelTutoScript::musicGame)
        .Field("boostButton", &PanelTutoScript::boostButton)
        .Field("bernards", &PanelTutoScript::bernards)
        .Field("joystickStep", &PanelTutoScript::joystickStep)
        .Field("jumpStep", &PanelTutoScript::jumpStep)
        .Field("currSteps", &PanelTutoScript::currSteps)
        .Operation("NextStep", &PanelTutoScript::NextStep)
        .Operation("Late", &PanelTutoScript::Late);
    registry.Register<PanelTutoBoostScript>("PanelTutoBoostScript")
        .Field("mainGO", &PanelTutoBoostScript::mainGO)
        .Operation("Show", &PanelTutoBoostScript::Show)
        .Operation("Close", &PanelTutoBoostScript::Close);
    registry.Register<BernardScript>("BernardScript")
        .Field("valueText", &BernardScript::valueText)
        .Field("myAdvice", &BernardScript::myAdvice);
    // This class name lacks the first "r" of BernardScript above, and the key repeats it as it
    // stands. They are two separate types, so the spellings must not be evened out in one place
    // only.
    registry.Register<BenardVisibleScript>("BenardVisibleScript")
        .Field("myAnimator", &BenardVisibleScript::myAnimator)
        .Field("imageAnim", &BenardVisibleScript::imageAnim);
    // The analytics catalogue names ShowButtonSkip and Skip as text in its BDScript rows, so
    // renaming either operation means changing those rows as well.
    registry.Register<BDScript>("BDScript")
        .Field("plans", &BDScript::plans)
        .Field("skipButton", &BDScript::skipButton)
        .Field("betweenT", &BDScript::betweenT)
        .Field("music", &BDScript::music)
        .Field("panelTuto", &BDScript::panelTuto)
        .Field("pos", &BDScript::pos)
        .Operation("ShowButtonSkip", &BDScript::ShowButtonSkip)
        .Operation("HideButtonSkip", &BDScript::HideButtonSkip)
        .Operation("Skip", &BDScript::Skip);
    // rect_ is not listed because it is no setting: Awake fetches it from the component's own
    // object.
    registry.Register<WorldAnchorScript>("WorldAnchorScript")
        .Field("target", &WorldAnchorScript::target)
        .Field("offset", &WorldAnchorScript::offset)
        .Field("maxDistance", &WorldAnchorScript::maxDistance);
    // isPlaying is static and belongs to no single component, so it is published as a global. The
    // lambda reads it at each call and gives the value of that moment, not the one at
    // registration.
    registry.AddGlobal("BDScript.isPlaying", [] { return nlohmann::json(BDScript::isPlaying); });
}

}  // namespace

void RegisterScreensTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<PanelRezScript>("PanelRezScript")
        .Field("mainGO", &PanelRezScript::mainGO)
        .Field("arrowHelpAnim", &PanelRezScript::arrowHelpAnim)
        .Field("rezAuto", &PanelRezScript::rezAuto)
        .Field("freeRez", &PanelRezScript::freeRez)
        .Field("tutoRez", &PanelRezScript::tutoRez)
        .Operation("Show", &PanelRezScript::Show)
        .Operation("LateRez", &PanelRezScript::LateRez)
        .Operation("RezMe", &PanelRezScript::RezMe)
        .Operation("CancelAll", &PanelRezScript::CancelAll);
    registry.Register<LoadSceneScript>("LoadSceneScript")
        .Operation("LoadScene", &LoadSceneScript::LoadScene)
        .Operation("ReloadScene", &LoadSceneScript::ReloadScene);
    RegisterOverlayTypes();
}

}  // namespace game
