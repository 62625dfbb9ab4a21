/*
 * Runs rigid bodies through whole steps and compares where they end up with simple mechanics:
 * falling, bouncing, forces, kinematic moves and pushes. Crate builds the usual body, a unit cube
 * whose centre rests at y = 0.5 on the floor. Settings such as mass, gravity and kinematic mode
 * are plain assignments on the Rigidbody, and steps of 0.02 seconds then carry them into the
 * motion. Tolerances are wide where contacts or integration decide the result and tight where a
 * value should be exact.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    Rigidbody* Crate(const glm::vec3& position, float bounciness = 0.0f) {
        GameObject* o = Box("Crate", position, {1, 1, 1});
        // Bounciness belongs to the collider, not the body, and is set before the body is added.
        o->GetComponent<BoxCollider>()->bounciness = bounciness;
        return o->AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, AThrownBoxBouncesOffTheFloorAndComesToRest) {
    Floor();
    Rigidbody* rb = Crate({0, 3, 0}, 0.5f);
    rb->SetVelocity({2, 0, 0});
    float lowest = 10.0f;
    bool rose = false;
    float previousY = rb->position().y;
    for (int i = 0; i < 250; ++i) {
        runtime.Step(0.02);
        float y = rb->position().y;
        lowest = std::min(lowest, y);
        // The height test comes first so that only a rise after reaching the floor counts. The
        // 1e-3 margin keeps resting jitter from passing as a bounce.
        if (lowest < 0.6f && y > previousY + 1e-3f) {
            rose = true;  // went up again after reaching the floor
        }
        previousY = y;
    }
    EXPECT_TRUE(rose);
    // A centre at 0.25 would mean the cube had sunk by half of its half height.
    EXPECT_GT(lowest, 0.25f);  // never sank through
    EXPECT_NEAR(rb->position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_GT(rb->position().x, 0.5f);
}

TEST_F(RigidbodyTest, AddForceActsOverOneStep) {
    Rigidbody* rb = Crate({0, 0, 0});
    rb->useGravity = false;
    rb->mass = 2.0f;
    runtime.Step(0.02);
    rb->AddForce({100, 0, 0});
    runtime.Step(0.02);
    // dv = F / m * dt
    EXPECT_NEAR(rb->velocity().x, 100.0f / 2.0f * 0.02f, 1e-4f);
    runtime.Step(0.02);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);  // the force is gone
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);
    // An impulse skips the time factor, 4 / 2 = 2, and shows in the velocity at once, with no step
    // between.
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityPullsOnlyWhenUsed) {
    Rigidbody* falling = Crate({0, 10, 0});
    Rigidbody* floating = Crate({5, 10, 0});
    floating->useGravity = false;
    Frames(50);  // one second
    // The tolerance covers stepwise integration: adding gravity to the velocity before each of 50
    // moves gives a fall of about 5.00 instead of 4.905.
    EXPECT_NEAR(falling->position().y, 10.0f - 0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.1f);
    EXPECT_NEAR(floating->position().y, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicMovePositionArrivesAtTheNextStep) {
    Rigidbody* rb = Crate({0, 0, 0});
    rb->isKinematic = true;
    runtime.Step(0.02);
    rb->MovePosition({1, 2, 3});
    // The move is only a request until the next step carries it out.
    EXPECT_EQ(rb->position(), glm::vec3(0, 0, 0));
    runtime.Step(0.02);
    EXPECT_EQ(rb->position(), glm::vec3(1, 2, 3));
    // The velocity follows from the move: 2 units up within one step of 0.02 seconds is 100.
    EXPECT_NEAR(rb->velocity().y, 2.0f / 0.02f, 1e-2f);
    // Kinematic bodies ignore gravity.
    Frames(10);
    EXPECT_EQ(rb->position(), glm::vec3(1, 2, 3));
}

TEST_F(RigidbodyTest, SwitchingKinematicHoldsAndReleasesTheBody) {
    Floor();
    Rigidbody* rb = Crate({0, 5, 0});
    Frames(10);
    float y = rb->position().y;
    EXPECT_LT(y, 5.0f);
    rb->isKinematic = true;
    Frames(10);
    EXPECT_NEAR(rb->position().y, y, 1e-4f);
    // Carried around by its transform while held, then dropped and thrown.
    rb->transform().SetPosition({3, 4, 0});
    Frames(2);
    rb->isKinematic = false;
    // One step passes between release and push, so the force meets a body that has already run as
    // a dynamic one.
    runtime.Step(0.02);
    rb->AddForce({0, 0, 100});
    Frames(100);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.05f);
    EXPECT_GT(rb->position().z, 0.5f);
    EXPECT_NEAR(rb->position().x, 3.0f, 0.5f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesAStaticCollider) {
    Rigidbody* rb = Crate({0, 5, 0});
    Frames(10);
    float y = rb->position().y;
    rb->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(rb->position().y, y);
    // The collider outlives the body's absence: it reports no attached body, yet the ray below
    // still hits it.
    EXPECT_EQ(rb->gameObject().GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
    rb->SetEnabled(true);
    Frames(10);
    EXPECT_LT(rb->position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, DynamicBodyIsPushedByAKinematicOne) {
    Floor();
    Rigidbody* ball = GameObject::Create("Ball")->AddComponent<Rigidbody>();
    ball->gameObject().AddComponent<SphereCollider>();
    ball->SetPosition({0, 0.5f, 0});
    Rigidbody* paddle = Crate({-2, 0.5f, 0});
    paddle->isKinematic = true;
    Frames(5);
    for (int i = 0; i < 50; ++i) {
        // Each target builds on the position reached in the step before. After 50 moves of 0.05
        // the paddle's centre is at x = 0.5 and its front face at 1.0, so the ball must have been
        // driven ahead of it.
        paddle->MovePosition(paddle->position() + glm::vec3(0.05f, 0, 0));
        runtime.Step(0.02);
    }
    EXPECT_GT(ball->position().x, 0.5f);
}

TEST_F(RigidbodyTest, RaysHitABodyWhereItFell) {
    Floor();
    Rigidbody* rb = Crate({0, 5, 0});
    Frames(100);
    auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &rb->gameObject());
    // Two seconds are ample for the fall of 4.5 units. The ray then meets the top of the resting
    // crate, at 0.5 + 0.5 = 1.
    EXPECT_NEAR(hit->point.y, 1.0f, 0.05f);
}

TEST_F(RigidbodyTest, FreezeRotationKeepsTheBodyUpright) {
    Floor();
    Rigidbody* rb = Crate({0, 2, 0});
    rb->freezeRotation = true;
    // Two things could tip the crate, this spin and the friction of sliding over the floor;
    // neither may turn it.
    rb->SetAngularVelocity({3, 0, 0});
    rb->SetVelocity({3, 0, 0});
    Frames(60);
    EXPECT_NEAR(glm::angle(rb->rotation()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
