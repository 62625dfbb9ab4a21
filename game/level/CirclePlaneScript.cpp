/*
 * Counts a ring the first time the player touches it, then hides it and plays its particles and
 * sound. The sound source and level data are looked up by object name on waking, and a missing one
 * just skips its step.
 */
#include "game/level/CirclePlaneScript.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/LevelDataScript.h"

namespace game {

void CirclePlaneScript::Awake() {
    if (engine::GameObject* o = engine::GameObject::Find("gold_sounds")) {
        sound = o->GetComponent<engine::AudioSource>();
    }
    if (engine::GameObject* o = engine::GameObject::Find("LevelData")) {
        levelData = o->GetComponent<LevelDataScript>();
    }
}

void CirclePlaneScript::OnTriggerEnter(engine::Collider& other) {
    if (taken || !other.CompareTag("Player")) {
        return;
    }
    // Set before anything else, so a second player collider or a return flight does not count
    // again.
    taken = true;
    if (levelData) {
        levelData->LootCircle();
    }
    if (goCircle) {
        goCircle->SetActive(false);
    }
    if (particles) {
        particles->Play();
    }
    if (sound) {
        sound->Play();
    }
}

}  // namespace game
