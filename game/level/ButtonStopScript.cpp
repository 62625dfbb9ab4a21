#include "game/level/ButtonStopScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/LevelDataScript.h"

namespace game {

namespace {

// Long enough to see the button go down before the results cover the level.
constexpr double kEndDelay = 0.4;

}  // namespace

void ButtonStopScript::Awake() {
    if (!animator) {
        animator = GetComponent<engine::Animator>();
    }
    if (engine::GameObject* o = engine::GameObject::Find("LevelData")) {
        levelData = o->GetComponent<LevelDataScript>();
    }
}

void ButtonStopScript::ChangeColor() {
    CanBePushed = true;
    if (buttonMesh) {
        buttonMesh->material = redMaterial;
    }
}

void ButtonStopScript::OnTriggerEnter(engine::Collider& other) {
    if (!CanBePushed || pushed || !other.CompareTag("Player")) {
        return;
    }
    if (goSmoke) {
        goSmoke->SetActive(true);
    }
    pushed = true;
    if (animator) {
        animator->Play("button_anim");
    }
    // The time is taken at the touch; the hand-over waits for the button to go down.
    if (levelData) {
        levelData->StopTimer();
    }
    Invoke("EndLevel", kEndDelay);
}

void ButtonStopScript::EndLevel() {
    if (levelData) {
        levelData->EndLevel();
    }
}

}  // namespace game
