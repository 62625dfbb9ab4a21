/*
 * Counts actions and, once enough have come, schedules a delayed reaction by method name; sound,
 * reward and animation are each skipped when unset.
 */
#include "game/core/EventLevelScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/view/Camera.h"

namespace game {

namespace {
constexpr float kPortalVolume = 0.5f;
}  // namespace

void EventLevelScript::ActionEvent() {
    ++actionReceived;
    // The count is never reset: with 3 required, the third, fourth and later actions each schedule
    // a reaction.
    if (actionReceived >= actionRequired) {
        Invoke("ReactionEvent", delai);
    }
}

void EventLevelScript::ReactionEvent() {
    if (!clipPortal.empty()) {
        const engine::Camera* camera = engine::Camera::main();
        const glm::vec3 at = camera ? camera->transform().position() : transform().position();
        engine::AudioSystem::PlayClipAtPoint(clipPortal, at, kPortalVolume);
    }
    if (rewards) {
        rewards->SetActive(true);
    }
    if (myAnim) {
        myAnim->Play(playAnim);
    }
}

}  // namespace game
