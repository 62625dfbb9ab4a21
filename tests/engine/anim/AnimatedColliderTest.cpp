/*
 * Runs animation and physics together in one world to show that a collider moved by a clip still
 * raises trigger events. A clip lowers the child that carries the trigger box, and a recorder on
 * that child notes what enters. The raised state is run first, so that an entry seen later can
 * only come from the strike.
 */
#include "AnimTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Register.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::Advance;
using test::ControllerFrom;

class TriggerRecorder : public Component {
public:
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.name()); }
    std::vector<std::string> entered;
};

// A hammer whose head carries a kill box down onto a character standing below it.
TEST(AnimatedColliderTest, ClipCarriesAChildTriggerOntoTheCharacterAndItFires) {
    // Layer settings outlive a test, so they are reset here and again at the end.
    PhysicsLayers::Reset();
    test::RegisterOnce(RegisterPhysicsTypes);
    test::RegisterOnce(RegisterAnimTypes);
    Runtime runtime;
    GameObject* hammer = GameObject::Create("Hammer");
    hammer->transform().SetPosition({2, 0, 0});
    GameObject* head = GameObject::Create("Head", hammer);
    // With the hammer at x 2 the head starts at world (2, 6, 0). Strike lowers it to (2, 1, 0),
    // where it meets the player at (2, 1.1, 0).
    head->transform().SetLocalPosition({0, 6, 0});
    BoxCollider* killBox = head->AddComponent<BoxCollider>();
    killBox->isTrigger = true;
    TriggerRecorder* recorder = head->AddComponent<TriggerRecorder>();

    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({2, 1.1f, 0});
    player->AddComponent<CharacterController>();

    Animator* animator = hammer->AddComponent<Animator>();
    animator->SetController(ControllerFrom(R"({
      "defaultState": "Raised",
      "states": [
        {"name": "Raised", "clip": {"loop": true, "tracks": [
          {"path": "Head", "position": [[0, 0, 6, 0]]}]}},
        {"name": "Strike", "clip": {"length": 0.3, "tracks": [
          {"path": "Head", "position": [[0, 0, 6, 0], [0.3, 0, 1, 0]]}]}}]
    })"));
    Advance(runtime, 0.3);
    EXPECT_TRUE(recorder->entered.empty()) << "the raised head is clear of the player";

    animator->Play("Strike");
    // Longer than the 0.3 s clip, so the head has come to rest at its last key.
    Advance(runtime, 0.4);
    EXPECT_NEAR(head->transform().position().y, 1.0f, 1e-4f);
    // Exactly one entry: the head stays on the player for several more frames without entering
    // again.
    EXPECT_EQ(recorder->entered, (std::vector<std::string>{"Player"}));
    PhysicsLayers::Reset();
}

}  // namespace
}  // namespace engine
