// PlayerController: hits, the shield's blink, death and the ways back.
#include "engine/anim/Animator.h"
#include "engine/anim/GreyScreenEffect.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Analytics.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/CameraFollowScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/core/PlayerEffects.h"
#include "game/core/PlayerTuning.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/core/TeleportDarknessScript.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/NitroScript.h"
#include "game/progress/MissionsLevelScript.h"

#include <fmt/format.h>

namespace game {

using namespace player;
using Fx = PlayerEffects;

bool PlayerController::CannonRide() const {
    return camera_follow && camera_follow->perfectFollow;
}

bool PlayerController::CheckHit() const {
    return !invulnerable && !activeGrounder;
}

void PlayerController::hit(bool decor, const std::string& id_element) {
    // Scenery does not hurt during a cannon ride; enemies do not hurt a falling ground pound.
    if (invulnerable || (decor && CannonRide()) || (activeGrounder && !decor)) {
        return;
    }
    if (ShieldPlayerScript::active) {
        invulnerable = true;
        if (shieldScript) {
            shieldScript->RemoveShield();
        } else {
            ShieldPlayerScript::active = false;
        }
        StartRoutine(Blink());
        return;
    }
    if (!dead) {
        Die(id_element);
    }
}

void PlayerController::ForceHit(const std::string& id_element) {
    if (CannonRide()) {
        return;
    }
    // A shield does not stop this one; it is simply lost.
    if (ShieldPlayerScript::active) {
        if (shieldScript) {
            shieldScript->RemoveShield();
        } else {
            ShieldPlayerScript::active = false;
        }
    }
    if (!dead) {
        Die(id_element);
    }
}

// Eight blinks of 0.2 s; the hit protection lasts only the first one. The body's object goes,
// not only its renderer: the skin's hat, eyes and belly are parts under it.
engine::Routine PlayerController::Blink() {
    ++countInvu;
    if (meshBody) {
        meshBody->gameObject().SetActive(false);
    }
    co_await engine::Wait(kBlinkHalf);
    if (meshBody) {
        meshBody->gameObject().SetActive(true);
    }
    co_await engine::Wait(kBlinkHalf);
    if (countInvu <= kBlinkLastCount) {
        StartRoutine(Blink());
        invulnerable = false;
    } else {
        countInvu = 0;
    }
}

void PlayerController::DropPowerUps() {
    if (!levelData) {
        return;
    }
    if (levelData->planeur) {
        Fx::Show(planeur, false);
        levelData->RemovePlaneur();
    }
    if (levelData->grounder && grounderScript) {
        grounderScript->RemoveBonus();
    }
    if (levelData->nitro && nitroScript) {
        nitroScript->RemoveNitro();
    }
}

void PlayerController::Die(const std::string& id_element) {
    // A death ends a cannon ride (an enemy can still hurt a riding player): left on, it would
    // hold the stick and the movement step after the way back, until the ride's end trigger.
    StopForceJump();
    // A speed boost taken before is lost with the life.
    speedReference = kSpeedAfterDeath;
    Fx::Show(particlesSpeed, false);
    gravity = kGravityNormal;
    ResetSpeed();
    DropPowerUps();
    if (levelData) {
        levelData->PlayerDie();
    }
    if (grayscale) {
        grayscale->SetEnabled(true);
    }
    dead = true;
    if (teleporter) {
        teleporter->GetBackLight();
    }
    double_jump = false;
    jump = false;
    SetAnimBool("die", true);
    if (!die_clip.empty()) {
        engine::AudioSystem::PlayClipAtPoint(die_clip, transform().position());
    }
    // Sent in every language.
    engine::Analytics::Design().NewDesignEvent(
        fmt::format("Die:{}:{}", LevelDataScript::idlevel, id_element), 1.0f);
}

void PlayerController::Rez(glm::vec3 pos) {
    jump = false;
    double_jump = false;
    if (grayscale) {
        grayscale->SetEnabled(false);
    }
    SetAnimBool("die", false);
    if (grounderScript) {
        grounderScript->RemoveBonus();
    }

    Detach();
    transform().SetPosition(pos);
    // Two empty moves refresh the grounded state at the new place.
    if (_controller) {
        _controller->SimpleMove(glm::vec3(0.0f));
        _controller->Move(glm::vec3(0.0f));
    }
    moveDirection = glm::vec3(0.0f);

    // A centred stick, then a release: facing +z, no boost, base speed, camera centred.
    On_JoystickMove(glm::vec2(0.0f));
    On_JoystickMoveEnd();

    if (tirlo) {
        tirlo->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (missions) {
        missions->ResetJump();
    }
}

void PlayerController::ForceRez(glm::vec3 pos) {
    Rez(pos);
    Invoke("LateDeadOnly", kRezShowDelay);
}

void PlayerController::LateDeadOnly() {
    Fx::Play(particlesRez);
    dead = false;
}

void PlayerController::ResetFromPause() {
    if (boostScript) {
        boostScript->ResetBoost();
    }
    Rez(respawn ? respawn->transform().position() : transform().position());
    dead = false;
    speedReference = kSpeedAfterDeath;
    Fx::Show(particlesSpeed, false);
    gravity = kGravityNormal;
    ResetSpeed();
    DropPowerUps();
    if (teleporter) {
        teleporter->GetBackLight();
    }
    double_jump = false;
    jump = false;
}

void PlayerController::respawn_active(engine::GameObject* new_respawn) {
    respawn = new_respawn;
}

void PlayerController::respawn_active(const std::string& new_respawn) {
    // Called rarely (a checkpoint reached), so the look-up by name is fine here.
    engine::GameObject* point = engine::GameObject::Find(new_respawn);
    if (!point) {
        engine::Log::Warning("PlayerController on '{}': respawn_active found no object '{}'",
                             gameObject().path(), new_respawn);
        return;
    }
    respawn_active(point);
}

}  // namespace game
