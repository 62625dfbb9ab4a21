/*
 * Moves a platform through a fixed row of stations, one per touch, by fading its animator to the
 * next state. ready gates the touches and currState remembers the station. The level's delegate
 * triggers ResetAnim, which leads through timed calls back to the start.
 */
#include "game/level/StopPlatformScript.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/core/LevelDataScript.h"

namespace game {

namespace {
constexpr float kStationFade = 0.2f;
constexpr double kHomeDelay = 1.0;
constexpr double kAnimatorOffDelay = 0.1;
constexpr double kReadyDelay = 2.0;
}  // namespace

void StopPlatformScript::Start() {
    currState = state::start;
    if (levelData) {
        levelData->myMultiDelegate.Subscribe(this, &StopPlatformScript::ResetAnim);
    }
}

// The level state may outlive this platform: a reset must not call into a platform that is gone.
void StopPlatformScript::OnDestroy() {
    if (levelData) {
        levelData->myMultiDelegate.Unsubscribe(this, &StopPlatformScript::ResetAnim);
    }
}

void StopPlatformScript::OnTriggerEnter(engine::Collider& other) {
    if (!ready || !other.CompareTag("Player")) {
        return;
    }
    // Cleared before the move, so further touches do nothing until PotelPush sets it again.
    ready = false;
    switch (currState) {
        case state::start:
            currState = state::base1;
            if (platformAnim) {
                // StopAnim switched the animator off at rest, so it has to run again before the
                // fade.
                platformAnim->SetEnabled(true);
            }
            FadeTo("firstBase7");
            break;
        case state::base1:
            currState = state::base2;
            FadeTo("secondBase7");
            break;
        case state::base2:
            currState = state::base3;
            FadeTo("thirdBase7");
            break;
        case state::base3:
            currState = state::finish;
            FadeTo("lastBase7");
            break;
        // The last station has no next one: only LateReset leaves this state.
        case state::finish:
            break;
    }
}

void StopPlatformScript::ResetAnim() {
    Invoke("LateReset", kHomeDelay);
}

void StopPlatformScript::LateReset() {
    if (platformAnim) {
        platformAnim->Play(nameFirstAnim, 0, 0.0f);
    }
    currState = state::start;
    // The animator stays on for 0.1 seconds so that the rest state can take hold before it is
    // switched off. PotelPush comes 1 + 2 = 3 seconds after ResetAnim.
    Invoke("StopAnim", kAnimatorOffDelay);
    Invoke("PotelPush", kReadyDelay);
}

void StopPlatformScript::StopAnim() {
    if (platformAnim) {
        platformAnim->SetEnabled(false);
    }
}

void StopPlatformScript::PotelPush(int) {
    ready = true;
}

void StopPlatformScript::FadeTo(const char* stateName) {
    if (platformAnim) {
        platformAnim->CrossFade(stateName, kStationFade);
    }
}

}  // namespace game
