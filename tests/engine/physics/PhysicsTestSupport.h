#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Register.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// A fresh runtime and layer table per test, with helpers that build small worlds in code.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        PhysicsLayers::Reset();
        engine::test::RegisterOnce(RegisterPhysicsTypes);
    }
    ~PhysicsTest() override { PhysicsLayers::Reset(); }

    GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                    const glm::vec3& euler = glm::vec3(0.0f), GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }

    GameObject* Trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                        GameObject* parent = nullptr) {
        GameObject* o = Box(name, position, size, glm::vec3(0.0f), parent);
        o->GetComponent<BoxCollider>()->isTrigger = true;
        return o;
    }

    // A floor whose top is at y = 0.
    GameObject* Floor(float halfWidth = 50.0f) {
        return Box("Floor", {0, -0.5f, 0}, {2 * halfWidth, 1, 2 * halfWidth});
    }

    // A default capsule (height 2, radius 0.5) whose feet are at `feet`.
    CharacterController* Mover(const glm::vec3& feet, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create("Mover", parent);
        o->transform().SetPosition(feet + glm::vec3(0, 1.0f + 0.08f + 0.003f, 0));
        return o->AddComponent<CharacterController>();
    }

    // Feet height of a default mover (its skin included).
    static float Feet(const CharacterController* mover) {
        return mover->transform().position().y - 1.0f - mover->skinWidth;
    }

    // Frames of 0.02 s; `each` runs before every frame's step.
    template <typename F>
    void Frames(int count, F each) {
        for (int i = 0; i < count; ++i) {
            each(i);
            runtime.Step(0.02);
        }
    }
    void Frames(int count) {
        Frames(count, [](int) {});
    }

    Runtime runtime;
};

}  // namespace engine::testing

namespace engine::testing {

// Runs a function every frame from Update, as gameplay code would.
class Driver : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

// Records the contacts a mover reports.
class HitLog : public Component {
public:
    struct Entry {
        std::string object;
        std::string tag;
        glm::vec3 normal;
        glm::vec3 point;
        glm::vec3 moveDirection;
    };
    std::vector<Entry> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(
            {hit.gameObject->name(), hit.tag(), hit.normal, hit.point, hit.moveDirection});
    }
    const Entry* Find(const std::string& object) const {
        for (const Entry& e : hits) {
            if (e.object == object) {
                return &e;
            }
        }
        return nullptr;
    }
};

}  // namespace engine::testing
