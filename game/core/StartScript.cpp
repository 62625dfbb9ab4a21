#include "game/core/StartScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/LevelDataScript.h"

namespace game {

void StartScript::Awake() {
    if (!pistolAudio) {
        pistolAudio = GetComponent<engine::AudioSource>();
    }
    if (!levelData) {
        if (engine::GameObject* data = engine::GameObject::Find("LevelData")) {
            levelData = data->GetComponent<LevelDataScript>();
        }
    }
}

void StartScript::OnTriggerEnter(engine::Collider& other) {
    // A running clock means the line was already crossed: no second shot. A restart from the
    // pause screen stops the clock, which arms the line again.
    if (!other.gameObject().CompareTag("Player") || !levelData || levelData->TimerStart) {
        return;
    }
    if (pistolAudio) {
        pistolAudio->Play();
    }
    if (playParticles) {
        playParticles->Play();
    }
    if (gunAnim) {
        gunAnim->Play("fire");
    }
    levelData->StartTimer();
}

}  // namespace game
