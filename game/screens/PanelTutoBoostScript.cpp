/*
 * Opens a panel at the start of one level while its saved flag is still 0, and hands over to the
 * boost script when the panel is closed. Start decides whether Show runs. The flag is written only
 * in Close, so leaving the level with the panel still open brings it back at the next start.
 */
#include "game/screens/PanelTutoBoostScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LevelDataScript.h"
#include "game/powerups/BoostScript.h"
#include "game/progress/SavedKeys.h"

namespace game {

namespace {

constexpr int kBoostTutorialLevel = 2;

template <typename T>
void FindOnce(engine::Ref<T>& ref, std::string_view objectName) {
    if (!ref) {
        if (engine::GameObject* object = engine::GameObject::Find(objectName)) {
            ref = object->GetComponent<T>();
        }
    }
}

}  // namespace

void PanelTutoBoostScript::Awake() {
    if (mainGO && !myAnim) {
        myAnim = mainGO->GetComponent<engine::Animator>();
    }
    FindOnce(levelData, "LevelData");
    FindOnce(boostScript, "Boost");
}

void PanelTutoBoostScript::Start() {
    // Retries what Awake could not find; a reference that is already set is left alone, so the
    // repeat costs nothing then.
    FindOnce(levelData, "LevelData");
    FindOnce(boostScript, "Boost");
    if (levelData && levelData->level == kBoostTutorialLevel &&
        engine::PlayerPrefs::GetInt(SavedKeys::kTutolevel2.name,
                                    SavedKeys::kTutolevel2.defaultValue) == 0) {
        Show();
    }
}

void PanelTutoBoostScript::Show() {
    // Shown first: an animator that has not woken has no controller to play from.
    if (mainGO) {
        mainGO->SetActive(true);
    }
    if (myAnim) {
        myAnim->Play("popUpPanelUpgrade", -1, 0.0f);
    }
}

void PanelTutoBoostScript::Close() {
    engine::PlayerPrefs::SetInt(SavedKeys::kTutolevel2.name, 1);
    if (boostScript) {
        boostScript->ShowFromTuto();
    }
    if (mainGO) {
        mainGO->SetActive(false);
    }
}

}  // namespace game
