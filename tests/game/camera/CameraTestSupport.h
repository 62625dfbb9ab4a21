#pragma once

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Register.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Register.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/ui/Register.h"
#include "engine/view/Camera.h"
#include "engine/view/Register.h"
#include "game/core/CameraFollowScript.h"
#include "game/core/RegisterCamera.h"
#include "game/i18n/LanguageScript.h"

#include "tests/support/TestSupport.h"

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

// A world in code with the engine's types registered, the log and design events captured.
class CameraWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    CameraWorld() {
        engine::Log::SetQuiet(true);
        engine::Log::SetListener(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        engine::Analytics::SetEvents(&analytics);
        engine::Analytics::SetDesign(&analytics);
        engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
        engine::PhysicsLayers::Reset();
        // Ours first: a type's first registration is the one kept.
        RegisterCameraTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterAnimTypes();
        engine::RegisterAudioTypes();
        engine::RegisterViewTypes();
        engine::RegisterUiTypes();
        engine::RegisterInputTypes();
        LanguageScript::chinese = false;
    }

    ~CameraWorld() override {
        engine::test::EndWorld(runtime);
        LanguageScript::chinese = false;
        engine::PhysicsLayers::Reset();
        engine::Analytics::SetEvents(nullptr);
        engine::Analytics::SetDesign(nullptr);
        engine::Log::SetListener(nullptr);
        engine::Log::SetQuiet(false);
    }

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

    int LogCount(std::string_view line) const {
        int n = 0;
        for (const auto& l : logLines) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    engine::Runtime runtime;
    engine::AnalyticsRecorder analytics;
    std::vector<std::string> logLines;
    engine::CharacterController* mover = nullptr;
    Walker* walker = nullptr;
    CameraFollowScript* follow = nullptr;
};

}  // namespace game::test
