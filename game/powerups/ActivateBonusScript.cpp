#include "game/powerups/ActivateBonusScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/powerups/PanelBonusManagerScript.h"
#include "game/progress/SavedKeys.h"

namespace game {

namespace {

template <typename T>
engine::Ref<T> FindComponent(std::string_view objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

void ActivateBonusScript::Start() {
    levelData = FindComponent<LevelDataScript>("LevelData");
    if (!controller) {
        controller = engine::GameObject::Find("Canvas_controller");
    }
    panelManager = FindComponent<PanelBonusManagerScript>("PanelBonusManager");
    playerController = FindComponent<PlayerController>("Tirlo");
}

void ActivateBonusScript::OnTriggerEnter(engine::Collider& other) {
    // Only the player takes it, and only the player is shown what it does: a crab or a thrown
    // TNT that wanders in must not use up the explanation and hide the controls mid-run.
    if (taken || !other.CompareTag("Player")) {
        return;
    }
    ExplainOnce();
    taken = true;
    if (levelData) {
        levelData->GetBonus(static_cast<int>(currBonus));
    }
    gameObject().SetActive(false);
}

void ActivateBonusScript::ExplainOnce() {
    const SavedKey<int>* key = nullptr;
    switch (currBonus) {
        case bonus::glider:
            key = &SavedKeys::kFirstTimePlaneur;
            break;
        case bonus::grounder:
            key = &SavedKeys::kFirstTimeTnt;
            break;
        case bonus::nitro:
            key = &SavedKeys::kFirstTimeNitro;
            break;
    }
    if (!key || engine::PlayerPrefs::GetInt(key->name, key->defaultValue) != 0) {
        return;
    }
    engine::PlayerPrefs::SetInt(key->name, 1);
    if (panelManager) {
        switch (currBonus) {
            case bonus::glider:
                panelManager->ShowPlaneurPanel();
                break;
            case bonus::grounder:
                panelManager->ShowTntPanel();
                break;
            case bonus::nitro:
                panelManager->ShowNitroPanel();
                break;
        }
    }
    // The stick is let go with the controls, so the character stands still behind the panel.
    if (playerController) {
        playerController->On_JoystickMoveEnd();
    }
    if (controller) {
        controller->SetActive(false);
    }
}

void ActivateBonusScript::Reset() {
    taken = false;
    gameObject().SetActive(true);
}

}  // namespace game
