#include "game/screens/Register.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "game/screens/LoadSceneScript.h"
#include "game/screens/PanelRezScript.h"

namespace game {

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
}

}  // namespace game
