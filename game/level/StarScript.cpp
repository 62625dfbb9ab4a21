#include "game/level/StarScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/SavedKeys.h"

namespace game {

namespace {

constexpr float kVolume = 0.5f;
constexpr float kCatchFade = 0.3f;
constexpr double kVanishDelay = 2.0;

}  // namespace

void StarScript::Awake() {
    // Its children wake after it, so ask for them whatever their state.
    animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void StarScript::OnTriggerEnter(engine::Collider& other) {
    if (once || !other.CompareTag("Player") || other.gameObject().name() != "Tirlo") {
        return;
    }
    once = true;
    if (!sound.empty()) {
        // Heard where the camera is, so the catch is never faint.
        engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
        engine::AudioSystem::PlayClipAtPoint(
            sound, camera ? camera->transform().position() : transform().position(), kVolume);
    }
    if (animator) {
        animator->CrossFade("catch_stars", kCatchFade);
    }
    engine::PlayerPrefs::SetInt(SavedKeys::CollectibleStar(value), 1);
    Invoke("Hide", kVanishDelay);
}

void StarScript::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
