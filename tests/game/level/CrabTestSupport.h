/*
 * Builds a fully wired crab inside the player's level, so a test can step frames and read how the
 * crab behaves. A test calls BuildLevel first and AddCrab after it, then keeps the returned
 * handles to read the crab's state, pose and place. The event counter and the kill box are
 * separate helpers that a test adds when it needs something for the crab to report to or to die
 * in.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/EventLevelScript.h"
#include "game/level/BecomeVisibleScript.h"
#include "game/level/CrabeScript.h"
#include "game/level/TriggerKillScript.h"

#include "tests/game/player/PlayerTestSupport.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game::test {

// The player's level with crabs put in it: a kinematic body, a solid box, a trigger sphere
// around it, an animator with the crab's states, a chase effect and a visible mesh.
class CrabWorld : public PlayerWorld {
protected:
    // The fatal ground cases in KillZonesTest.cpp expect a kill on this same number, 15, and none
    // on 0 or 16.
    static constexpr int kCrabLayer = 15;

    // Plain pointers into the running world, with no ownership: they must not be used once the
    // test has ended that world.
    struct Crab {
        CrabeScript* script = nullptr;
        engine::GameObject* object = nullptr;
        engine::Animator* anim = nullptr;
        engine::MeshRenderer* mesh = nullptr;
        BecomeVisibleScript* visibility = nullptr;
        engine::Collider* volume = nullptr;

        glm::vec3 position() const { return object->transform().position(); }
        // While two states blend, the one being entered is reported, so a test sees the new pose
        // from the start of the change and need not wait for the blend to finish.
        std::string_view pose() const {
            return anim->IsInTransition() ? anim->nextStateName() : anim->currentStateName();
        }
    };

    // After BuildLevel: the crab wakes at once and finds the level's partners.
    Crab AddCrab(const std::string& name, const glm::vec3& position, bool boss = false) {
        Crab crab;
        crab.object = engine::GameObject::Create(name);
        crab.object->SetLayer(kCrabLayer);
        crab.object->transform().SetPosition(position);
        auto* body = crab.object->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        crab.object->AddComponent<engine::BoxCollider>()->size = {1.0f, 0.6f, 1.0f};
        auto* volume = crab.object->AddComponent<engine::SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 0.8f;
        crab.volume = volume;
        crab.anim = crab.object->AddComponent<engine::Animator>();
        // The states carry no clips, and only their names matter here. The controller is set
        // before the crab script is added, so the states are there when the script wakes.
        crab.anim->SetController(engine::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"parameters": [{"name": "attack", "type": "bool"},
                                                     {"name": "die", "type": "bool"}],
                                      "states": [{"name": "Idle"}, {"name": "Attack"},
                                                 {"name": "Hit"}, {"name": "Winning_Pose"}]})"),
            "crab", "crab.json", GLUBBARA_CONTENT_DIR));
        engine::GameObject* model = engine::GameObject::Create("crab_mesh", crab.object);
        crab.mesh = model->AddComponent<engine::MeshRenderer>();
        crab.script = crab.object->AddComponent<CrabeScript>();
        // These fields are filled after the script is already on a live object, so nothing done
        // while waking can count on them.
        crab.script->animator = crab.anim;
        crab.script->rend = crab.mesh;
        crab.script->boss = boss;
        auto* chase = engine::GameObject::Create("move_particles", crab.object)
                          ->AddComponent<engine::ParticleSystem>();
        chase->playOnAwake = false;
        crab.script->move_particles = chase;
        auto* sleep = engine::GameObject::Create("sleep_particles", crab.object)
                          ->AddComponent<engine::ParticleSystem>();
        sleep->playOnAwake = false;
        crab.script->sleep_particles = sleep;
        // Sits on the mesh child beside the renderer, not on the crab's root, and is linked back
        // to the script by hand.
        crab.visibility = model->AddComponent<BecomeVisibleScript>();
        crab.visibility->crabeScript = crab.script;
        return crab;
    }

    // A level event counter that never reaches its reaction here.
    EventLevelScript* AddEventCounter() {
        auto* counter = Make<EventLevelScript>("EventLevel");
        counter->actionRequired = 100;
        return counter;
    }

    // Box gives a solid collider, so it is turned into a trigger for bodies to enter it. The box
    // starts armed; a test sends DisableEnemy to let things pass.
    engine::GameObject* AddKillBox(const glm::vec3& position, const glm::vec3& size) {
        engine::GameObject* box = Box("KillBox", position, size);
        box->GetComponent<engine::BoxCollider>()->isTrigger = true;
        box->AddComponent<TriggerKillScript>();
        return box;
    }
};

}  // namespace game::test
