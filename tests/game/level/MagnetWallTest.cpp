#include "DevicesTestSupport.h"

#include "game/level/MagnetWallScript.h"

#include <cmath>

namespace game::test {
namespace {

using MagnetWall = DevicesWorld;

TEST_F(MagnetWall, ItPullsTheAirbornePlayerAFractionOfTheWayEveryStep) {
    BuildLevel({0, 0, 0}, false);  // no floor: the character falls
    engine::GameObject* wall = TriggerBox("MagnetWall", {5, 1, 0}, {1, 1, 1});
    auto* magnet = wall->AddComponent<MagnetWallScript>();
    magnet->speed = 10.0f;  // a fifth of the way per step
    ASSERT_EQ(magnet->player.get(), mover);
    ASSERT_FALSE(mover->isGrounded());

    Touch(*magnet);
    ASSERT_TRUE(magnet->inside);
    Frames(1);
    EXPECT_NEAR(position().x, 1.0f, 0.02f);
    Frames(4);
    EXPECT_NEAR(position().x, 5.0f * (1.0f - std::pow(0.8f, 5.0f)), 0.05f);

    // Anything that leaves the volume ends the pull.
    magnet->OnTriggerExit(*FarBox("Crate", 0)->GetComponent<engine::Collider>());
    EXPECT_FALSE(magnet->inside);
    const float x = position().x;
    Frames(3);
    EXPECT_FLOAT_EQ(position().x, x);
}

TEST_F(MagnetWall, ItLetsGoTheMomentThePlayerStandsEvenInsideTheVolume) {
    BuildLevel();
    engine::GameObject* target = engine::GameObject::Create("MagnetTarget");
    target->transform().SetPosition({4, 3, 0});
    // A volume far larger than a jump, around the standing character.
    engine::GameObject* wall = TriggerBox("MagnetWall", {0, 1, 0}, {10, 30, 10});
    auto* magnet = wall->AddComponent<MagnetWallScript>();
    magnet->speed = 10.0f;
    magnet->myTransform = target;
    ASSERT_TRUE(mover->isGrounded());

    Frames(1);
    Touch(*magnet);  // as the volume reports the character inside it
    ASSERT_TRUE(magnet->inside);
    Frames(1);
    EXPECT_FALSE(magnet->inside);
    EXPECT_NEAR(position().x, 0.0f, 1e-4f);

    // Airborne again but never having left the volume: no new pull.
    Press();
    Frames(10);
    ASSERT_FALSE(mover->isGrounded());
    EXPECT_FALSE(magnet->inside);
    EXPECT_NEAR(position().x, 0.0f, 1e-4f);
}

TEST_F(MagnetWall, WithoutThePlayerInTheSceneItDoesNothing) {
    engine::GameObject* wall = TriggerBox("MagnetWall", {5, 1, 0}, {1, 1, 1});
    auto* magnet = wall->AddComponent<MagnetWallScript>();
    magnet->speed = 10.0f;
    EXPECT_FALSE(magnet->player);
    EXPECT_EQ(magnet->myTransform.get(), wall);
    TouchByOther(*magnet);
    EXPECT_TRUE(magnet->inside);
    Frames(3);
    EXPECT_TRUE(magnet->inside);
}

}  // namespace
}  // namespace game::test
