/*
 * Builds the world that the player tests run in and feeds it input one frame at a time. Box puts
 * objects into the running world at once, while Stage holds them back so that BuildLevel can wire
 * the character and its partners together before they wake. BuildLevel or LoadShippedScene has to
 * run before the input and position helpers, which use the player and mover pointers those two
 * fill in. The input helpers report the stick or button first and step the clock after, so the
 * frame sees the new input.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/GreyScreenEffect.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/CameraFollowScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/core/TeleportDarknessScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/NitroScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/screens/PanelRezScript.h"

#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

// A level in code around the player character: the partners it finds by name, a floor whose
// top is at y = 0, and the character standing on it, with helpers that drive the stick and the
// button frame by frame on the virtual clock.
class PlayerWorld : public GameTestFixture {
protected:
    // Seconds per step, so 50 frames make one second. Expected values in the tests are worked out
    // from this number.
    static constexpr double kFrame = 0.02;

    template <typename T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    // The position is the centre of the box and not its top: the floor, 1 high at y = -0.5, has
    // its surface at y = 0.
    engine::GameObject* Box(const std::string& name, const glm::vec3& position,
                            const glm::vec3& size, const glm::vec3& euler = glm::vec3(0.0f),
                            int layer = 0) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }

    // Far from where the character moves, so that only the contacts a test sends reach it.
    engine::GameObject* FarBox(const char* name, int layer) {
        return Box(name, {100, 0, 100}, {1, 4, 4}, {}, layer);
    }

    // A slab inclined by `degrees` about z, descending towards +x, whose top surface passes
    // through `topCentre`.
    engine::GameObject* Slope(const std::string& name, float degrees, const glm::vec3& topCentre,
                              int layer) {
        float a = glm::radians(degrees);
        glm::vec3 normal(std::sin(a), std::cos(a), 0.0f);
        // The centre lies half the thickness below the surface along its normal. At 30° the normal
        // is (0.5, 0.866, 0), so a top centre at the origin puts the box at (-0.25, -0.433, 0).
        return Box(name, topCentre - normal * 0.5f, {12, 1, 8}, {0, 0, -degrees}, layer);
    }

    // An object built off-world, woken with the others by Adopt() as a loaded scene is.
    engine::GameObject* Stage(const char* name, engine::GameObject* parent = nullptr) {
        auto object = std::make_unique<engine::GameObject>(name);
        engine::GameObject* raw = object.get();
        if (parent) {
            raw->transform().SetParent(&parent->transform(), false);
        }
        // staged_ takes over ownership while the raw pointer stays valid, since moving the
        // unique_ptr does not move the object. A child is queued like its parent.
        staged_.push_back(std::move(object));
        return raw;
    }
    template <typename T>
    T* StageWith(const char* name, engine::GameObject* parent = nullptr) {
        return Stage(name, parent)->AddComponent<T>();
    }

    engine::ParticleSystem* Effect(const char* name, engine::GameObject* parent) {
        auto* fx = StageWith<engine::ParticleSystem>(name, parent);
        // With automatic play off, an effect that is playing was started by the code under test.
        fx->playOnAwake = false;
        return fx;
    }

    // The partners and the character with its feet at `feet`, woken together.
    PlayerController* BuildLevel(const glm::vec3& feet = {0, 0, 0}, bool withFloor = true) {
        // Without a floor the pointer stays null and the character is falling from the first
        // frame.
        if (withFloor) {
            floor = Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
        }
        missions = StageWith<MissionsLevelScript>("Missions");
        boost = StageWith<BoostScript>("Boost");
        rez = StageWith<PanelRezScript>("Panel_rez");
        teleporter = StageWith<TeleportDarknessScript>("portal");
        speedStreaks = Effect("particles_speed", nullptr);
        canonStreaks = Effect("speedCanon", nullptr);
        respawnPoint = Stage("Respawn");
        respawnPoint->transform().SetPosition({5, 1.2f, -5});
        engine::GameObject* camera = Stage("Main Camera");
        camera->SetTag("MainCamera");
        cameraFollow = camera->AddComponent<CameraFollowScript>();
        grey = camera->AddComponent<engine::GreyScreenEffect>();
        grey->SetEnabled(false);

        engine::GameObject* body = Stage("Tirlo");
        body->SetTag("Player");
        // 1.0 is the distance from the body's centre to its feet, 0.08 allows for the skin, and
        // 0.003 leaves a small gap that the settling frames close.
        body->transform().SetPosition(feet + glm::vec3(0, 1.0f + 0.08f + 0.003f, 0));
        mover = body->AddComponent<engine::CharacterController>();
        glider = body->AddComponent<GliderScript>();
        grounder = body->AddComponent<GrounderScript>();
        nitro = body->AddComponent<NitroScript>();
        shield = body->AddComponent<ShieldPlayerScript>();
        shieldVisual = Stage("shield", body);
        shieldVisual->SetActive(false);
        shield->shieldGO = shieldVisual;
        anim = body->AddComponent<engine::Animator>();
        // The controller comes from the content folder, so the state names that tests check depend
        // on that data.
        anim->controller = {"tirlo",
                            engine::AnimatorController::Load(GLUBBARA_CONTENT_DIR, "tirlo")};
        model = Stage("tirlo", body);
        mesh = StageWith<engine::MeshRenderer>("body", model);
        planeurModel = Stage("planeur", body);
        planeurModel->SetActive(false);

        player = body->AddComponent<PlayerController>();
        // These references are set by hand before Adopt, so they are in place when the character
        // wakes.
        player->animator = anim;
        player->tirlo = model;
        player->meshBody = mesh;
        player->planeur = planeurModel;
        player->move_particles = Effect("move_particles", body);
        player->particlesMaxRange = Effect("particlesMaxRange", body);
        player->move_nitro = Effect("move_nitro", body);
        player->wall_particles = Effect("wall_particles", body);
        player->double_jump_particles = Effect("double_jump_particles", body);
        player->particlesStartJump = Effect("particlesStartJump", body);
        player->ground_particles = Effect("ground_particles", body);
        player->particlesRez = Effect("particlesRez", body);
        player->jump_wall_particles = Effect("jump_wall_particles", body);

        levelData = StageWith<LevelDataScript>("LevelData");
        levelData->level = 3;

        runtime.Adopt(std::move(staged_));
        // A moved-from vector is valid but its contents are unspecified; clearing it makes it
        // ready for further staging.
        staged_.clear();
        // Settle on the floor.
        Frames(3);
        return player;
    }

    // A scene as shipped in content/, its character found and one frame run.
    void LoadShippedScene(const std::string& name) {
        // The layers are loaded before the scene, so they are known by the time its objects are
        // created and adopted.
        engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
        runtime.Adopt(engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadScene(name));
        engine::GameObject* body = engine::GameObject::Find("Tirlo");
        // ASSERT macros return from the enclosing function, which must therefore be void. On
        // failure they leave this helper, not the test that called it.
        ASSERT_NE(body, nullptr);
        // Only player and mover are filled in here. The other partner pointers of the fixture stay
        // null, so tests on a shipped scene look their objects up by name.
        player = body->GetComponent<PlayerController>();
        mover = body->GetComponent<engine::CharacterController>();
        ASSERT_NE(player, nullptr);
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(kFrame);
        }
    }
    // Holds the stick at `move` for `count` frames (reported before each frame, as the
    // joystick does).
    void Hold(glm::vec2 move, int count) {
        for (int i = 0; i < count; ++i) {
            player->On_JoystickMove(move);
            runtime.Step(kFrame);
        }
    }
    // The button stays down after the frame, which the glide and nitro tests rely on. Call
    // On_ButtonUp to let go.
    void Press() {
        player->On_ButtonDown();
        runtime.Step(kFrame);
    }
    // Press and release both arrive before the frame, so the step runs with the button already up.
    void Tap() {
        player->On_ButtonDown();
        player->On_ButtonUp();
        runtime.Step(kFrame);
    }
    // Frames until the character stands again (at most `limit`).
    int UntilGrounded(int limit = 200) {
        // The check comes before the step, so a character already standing gives 0 and no time
        // passes. Reaching the limit returns the limit itself, so callers assert a smaller result.
        for (int i = 0; i < limit; ++i) {
            if (mover->isGrounded()) {
                return i;
            }
            runtime.Step(kFrame);
        }
        return limit;
    }

    glm::vec3 position() const { return player->transform().position(); }
    // Undoes the offset used in BuildLevel, taking the skin width from the mover.
    float feet() const { return position().y - 1.0f - mover->skinWidth; }

    // A contact as the mover reports it.
    engine::ControllerColliderHit Contact(engine::GameObject* other, const glm::vec3& normal) {
        // The hit is only built here; the test has to pass it on. Its point is the centre of the
        // body, not a spot on the other object's surface.
        engine::ControllerColliderHit hit;
        hit.controller = mover;
        hit.collider = other->GetComponent<engine::Collider>();
        hit.gameObject = other;
        hit.normal = normal;
        hit.point = position();
        return hit;
    }

    // These pointers own nothing. Staged objects belong to staged_ until Adopt receives them, and
    // each pointer is null until a build or load sets it.
    engine::GameObject* floor = nullptr;
    MissionsLevelScript* missions = nullptr;
    BoostScript* boost = nullptr;
    PanelRezScript* rez = nullptr;
    TeleportDarknessScript* teleporter = nullptr;
    engine::ParticleSystem* speedStreaks = nullptr;
    engine::ParticleSystem* canonStreaks = nullptr;
    engine::GameObject* respawnPoint = nullptr;
    CameraFollowScript* cameraFollow = nullptr;
    engine::GreyScreenEffect* grey = nullptr;
    engine::CharacterController* mover = nullptr;
    GliderScript* glider = nullptr;
    GrounderScript* grounder = nullptr;
    NitroScript* nitro = nullptr;
    ShieldPlayerScript* shield = nullptr;
    engine::GameObject* shieldVisual = nullptr;
    engine::Animator* anim = nullptr;
    engine::GameObject* model = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    engine::GameObject* planeurModel = nullptr;
    PlayerController* player = nullptr;
    LevelDataScript* levelData = nullptr;

private:
    // Filled by Stage and handed over in one go by BuildLevel, so that no staged object wakes
    // before its partners exist.
    std::vector<std::unique_ptr<engine::GameObject>> staged_;
};

}  // namespace game::test
