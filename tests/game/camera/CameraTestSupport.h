#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/view/Camera.h"
#include "game/core/CameraFollowScript.h"
#include "game/i18n/LanguageScript.h"

#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {

// Moves the character's capsule at a set velocity every frame, pressed onto the floor when
// there is one, as the player controller would.
class Walker : public engine::Component {
public:
    glm::vec3 velocity{0.0f};
    float fall = 2.0f;
    void Update() override {
        auto* mover = GetComponent<engine::CharacterController>();
        float dt = engine::Time::deltaTime();
        mover->Move((velocity + glm::vec3(0.0f, -fall, 0.0f)) * dt);
    }
};

// A world in code around the camera, on the common game world.
class CameraWorld : public GameTestFixture {
protected:
    static constexpr double kFrame = 0.02;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(kFrame);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::GameObject* Floor(float y = 0.0f) {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform().SetPosition({0, y - 0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
        return floor;
    }

    // The character "Tirlo" (tag "Player") with its capsule, feet at `feet`.
    engine::GameObject* Character(const glm::vec3& feet) {
        engine::GameObject* body = engine::GameObject::Create("Tirlo");
        body->SetTag("Player");
        body->transform().SetPosition(feet + glm::vec3(0, 1.09f, 0));
        mover = body->AddComponent<engine::CharacterController>();
        walker = body->AddComponent<Walker>();
        return body;
    }

    // "Main Camera" with its view and follow script, standing where the levels put it.
    CameraFollowScript* MainCamera(const glm::vec3& position, float pitch = 30.0f) {
        engine::GameObject* o = engine::GameObject::Create("Main Camera");
        o->SetTag(engine::Camera::kMainCameraTag);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles({pitch, 0, 0});
        o->AddComponent<engine::Camera>();
        follow = o->AddComponent<CameraFollowScript>();
        return follow;
    }

    glm::vec3 cameraPosition() const { return follow->transform().position(); }
    glm::vec3 target() const { return mover->transform().position(); }

    engine::CharacterController* mover = nullptr;
    Walker* walker = nullptr;
    CameraFollowScript* follow = nullptr;
};

}  // namespace game::test
