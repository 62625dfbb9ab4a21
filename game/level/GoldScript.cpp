/*
 * Pays out a pickup by two routes that meet in Reward. With value 1, contact only detaches the
 * coin and sets inside; FixedUpdate then flies it towards check_behind_obj, and Collect pays on
 * arrival. With another value, contact pays at once and the object is hidden two seconds later.
 * Both routes rely on Awake having found the sound and the level data by name.
 */
#include "game/level/GoldScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LevelDataScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/progress/SavedKeys.h"

#include <glm/glm.hpp>

namespace game {

namespace {

constexpr float kFlySpeed = 14.0f;
constexpr float kTakenDistance = 1.4f;
constexpr float kNoMove = 0.00001f;
// Added to delay, so a coin with delay 0 still waits 0.1 s before it animates.
constexpr float kAnimLag = 0.1f;
constexpr double kVanishDelay = 2.0;
const glm::vec3 kCanvasOffset{0.5f, -0.3f, 0.0f};

}  // namespace

void GoldScript::Awake() {
    // Only exactly 1 is small: a value of 5 takes the other sound, and OnTriggerEnter splits on
    // the same test.
    const char* source = value == 1 ? "gold_sounds" : "goldbig_sound";
    if (engine::GameObject* o = engine::GameObject::Find(source)) {
        audioSource = o->GetComponent<engine::AudioSource>();
    }
    if (engine::GameObject* o = engine::GameObject::Find("LevelData")) {
        levelData_ = o->GetComponent<LevelDataScript>();
    }
    if (engine::GameObject* o = engine::GameObject::Find("check_behind_obj")) {
        checkBehind_ = o;
    }
    // Taken in an earlier play: it stays taken.
    if (emerald && engine::PlayerPrefs::GetInt(SavedKeys::LevelEmerald(Level(), idEmerald),
                                               SavedKeys::kLevelEmeraldDefault) == 1) {
        gameObject().SetActive(false);
    }
}

void GoldScript::Start() {
    if (goldAnim) {
        goldAnim->SetEnabled(false);
    }
    // Neighbouring coins bob out of step.
    Invoke("StartAnim", delay + kAnimLag);
}

void GoldScript::StartAnim() {
    if (goldAnim) {
        goldAnim->SetEnabled(true);
    }
}

void GoldScript::OnTriggerEnter(engine::Collider& other) {
    if (taken || !other.CompareTag("Player")) {
        return;
    }
    if (value == 1) {
        if (rb) {
            rb->isKinematic = false;
            // The body turns dynamic for the flight; with gravity left on it would also be pulled
            // down on the way.
            rb->useGravity = false;
        }
        // Detached so that a parent's own movement does not disturb the flight.
        transform().SetParent(nullptr, true);
        inside = true;
        return;
    }
    if (!goldCanvas.empty()) {
        engine::Instantiate(goldCanvas, transform().position() + kCanvasOffset,
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    taken = true;
    // False shuts the emerald branch on this route: unless nitroGold is set, the value goes to
    // lootGold.
    Reward(false);
    Invoke("Hide", kVanishDelay);
}

void GoldScript::FixedUpdate() {
    if (!inside || !checkBehind_) {
        return;
    }
    const glm::vec3 here = rb ? rb->position() : transform().position();
    const glm::vec3 toward = checkBehind_->transform().position() - here;
    const float distance = glm::length(toward);
    // Tested before moving. With a fixed step of 0.02 s the coin advances 14 * 0.02 = 0.28, well
    // under 1.4, so its own step cannot carry it past the target between two tests.
    if (distance < kTakenDistance) {
        Collect();
        return;
    }
    if (distance > kNoMove) {
        const glm::vec3 step = toward / distance * kFlySpeed * engine::Time::fixedDeltaTime();
        if (rb) {
            rb->MovePosition(here + step);
        } else {
            transform().SetPosition(here + step);
        }
    }
}

void GoldScript::Collect() {
    if (rb) {
        // Flight speed is cleared before the body turns kinematic, so the coin stops where it was
        // taken.
        rb->SetVelocity(glm::vec3(0.0f));
        rb->isKinematic = true;
    }
    taken = true;
    // Ends the flight; left set, the next physics step would collect and pay again.
    inside = false;
    Reward(true);
}

void GoldScript::Reward(bool mayBeEmerald) {
    if (goldParticles) {
        goldParticles->Play();
    }
    if (audioSource) {
        audioSource->Play();
    }
    // Nitro comes before the other two: such a coin adds to the mission count and gives neither
    // gold nor an emerald.
    if (nitroGold) {
        if (levelData_ && levelData_->missions) {
            levelData_->missions->gameObject().SendMessage("IncreaseNitroGold");
        }
    } else if (mayBeEmerald && emerald) {
        LootEmerald();
    } else if (levelData_) {
        levelData_->lootGold(value, true);
    }
    if (goldModel) {
        goldModel->SetActive(false);
    }
}

void GoldScript::LootEmerald() {
    // Written at once, so the gem is kept whether the level is finished, failed or quit.
    engine::PlayerPrefs::SetInt(SavedKeys::LevelEmerald(Level(), idEmerald), 1);
    if (levelData_) {
        levelData_->LootEmerald();
    }
    if (!goldCanvas.empty()) {
        engine::Instantiate(goldCanvas, transform().position() + kCanvasOffset,
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void GoldScript::Hide() {
    gameObject().SetActive(false);
}

int GoldScript::Level() const {
    // The emerald's flag is both read and written under this number, so Awake must find the level
    // data before it checks the flag. A level of 7 gives 7; a level of 0, or no level data, falls
    // back to the static idlevel.
    return levelData_ && levelData_->level > 0 ? levelData_->level : LevelDataScript::idlevel;
}

}  // namespace game
