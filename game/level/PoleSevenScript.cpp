#include "game/level/PoleSevenScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/LevelDataScript.h"
#include "game/level/StopPlatformScript.h"

namespace game {

void PoleSevenScript::Start() {
    if (levelData) {
        levelData->myMultiDelegate.Subscribe(this, &PoleSevenScript::ResetPole);
    }
}

// The level state may outlive this pole: a reset must not call into a pole that is gone.
void PoleSevenScript::OnDestroy() {
    if (levelData) {
        levelData->myMultiDelegate.Unsubscribe(this, &PoleSevenScript::ResetPole);
    }
}

void PoleSevenScript::OnTriggerEnter(engine::Collider& other) {
    if (played || !other.CompareTag("Player")) {
        return;
    }
    played = true;
    if (myAnimator) {
        myAnimator->Play("pole_down");
    }
    if (platformReady) {
        platformReady->ready = true;
    }
    if (rewards) {
        rewards->SetActive(true);
    }
}

// What the pole gave stays given: the rewards are not hidden again.
void PoleSevenScript::ResetPole() {
    played = false;
    if (myAnimator) {
        myAnimator->Play("pole_idle");
    }
}

}  // namespace game
