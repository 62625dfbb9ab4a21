/*
 * Walks a character controller through small worlds made of boxes and checks where it ends up,
 * whether it counts as grounded and which contacts it reports. A test builds its world with the
 * fixture's helpers, then moves the mover either from a Driver's function, which runs in Update as
 * frames are stepped, or by calling Move directly between frames. The outcome is read back from
 * position, flags, velocity or logged hits. Ramps, steps and ledge lips are parameterised, with
 * case structs that carry both the input and the expected result. Position bounds leave room for
 * the 0.08 skin that the helpers count into the height of the feet.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine::testing {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    // Walks the mover at `velocity` (units/s) with gravity, from Update, for `frames` frames.
    void Walk(CharacterController* mover, const glm::vec3& velocity, int frames) {
        // The function captures the mover and velocity by value, so it holds no reference to this
        // call's arguments.
        auto* driver = mover->gameObject().AddComponent<Driver>();
        driver->onUpdate = [mover, velocity] { mover->SimpleMove(velocity); };
        Frames(frames);
        Destroy(driver);
        // This step comes on top of `frames`, so a walk of 50 frames advances the runtime 51
        // times, the last one after the driver was destroyed.
        runtime.Step(0.02);
    }
};

TEST_F(CharacterControllerTest, WalkingIntoAWallSlidesAlongIt) {
    Floor();
    Box("Wall", {2.5f, 2, 0}, {1, 4, 40});  // face at x = 2
    CharacterController* mover = Mover({0, 0, 0});
    Walk(mover, {4, 0, 4}, 50);  // 4 m along each axis if nothing stopped it
    glm::vec3 p = mover->transform().position();
    // The capsule's radius is 0.5, so its axis may come no nearer to the face at 2 than 1.5. The
    // lower bound of 1.3 proves that it did reach the wall, with 0.2 of slack for the skin.
    EXPECT_LE(p.x, 2.0f - 0.5f);
    EXPECT_GT(p.x, 2.0f - 0.5f - 0.2f);
    EXPECT_GT(p.z, 3.5f);  // kept its motion along the wall
    EXPECT_NEAR(Feet(mover), 0.0f, 0.06f);
}

TEST_F(CharacterControllerTest, PushingIntoACornerStopsOutsideBothWalls) {
    Floor();
    Box("WallX", {2.5f, 2, 0}, {1, 4, 10});
    Box("WallZ", {0, 2, 2.5f}, {10, 4, 1});
    CharacterController* mover = Mover({0, 0, 0});
    // 60 frames are 1.2 s, so unhindered the mover would reach x = 3.6 and z = 6. Both are well
    // past the wall faces at 2, which means that both walls must stop it, and sliding along one
    // must not carry it through the other.
    Walk(mover, {3, 0, 5}, 60);
    glm::vec3 p = mover->transform().position();
    EXPECT_LE(p.x, 1.5f);
    EXPECT_LE(p.z, 1.5f);
    EXPECT_GT(p.x, 1.3f);
    EXPECT_GT(p.z, 1.3f);
}

TEST_F(CharacterControllerTest, LandingSetsGroundedAndTheBelowFlag) {
    Floor();
    CharacterController* mover = Mover({0, 2, 0});
    std::vector<bool> grounded;
    auto* driver = mover->gameObject().AddComponent<Driver>();
    // SimpleMove runs before the state is recorded, so an entry describes the ground found by that
    // same frame's move.
    driver->onUpdate = [&] {
        mover->SimpleMove({0, 0, 0});
        grounded.push_back(mover->isGrounded());
    };
    // Five frames are 0.1 s, too short for a fall of 2 m, so the mover must still be airborne with
    // a downward velocity.
    Frames(5);
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_EQ(mover->collisionFlags() & kCollisionBelow, 0u);
    EXPECT_LT(mover->velocity().y, 0.0f);
    // These bring the record to 65 entries, enough for the check of the last 20 below, whose
    // iterator arithmetic needs at least that many.
    Frames(60);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NE(mover->collisionFlags() & kCollisionBelow, 0u);
    EXPECT_NEAR(Feet(mover), 0.0f, 0.06f);
    EXPECT_GT(Feet(mover), -0.001f);
    // Once down it stays down, frame after frame.
    EXPECT_TRUE(std::all_of(grounded.end() - 20, grounded.end(), [](bool g) { return g; }));
}

TEST_F(CharacterControllerTest, VelocityIsTheMoveMadeOverTheFrame) {
    Floor();
    CharacterController* mover = Mover({0, 0, 0});
    Frames(1);
    auto* driver = mover->gameObject().AddComponent<Driver>();
    // Move applies just the given displacement, unlike SimpleMove, so no fall shows up in the
    // vertical velocity. 0.1 in a frame of 0.02 s must read as 5 units per second.
    driver->onUpdate = [&] { mover->Move({0.1f, 0, 0}); };
    Frames(3);
    EXPECT_NEAR(mover->velocity().x, 0.1f / 0.02f, 1e-3f);
    EXPECT_NEAR(mover->velocity().y, 0.0f, 1e-4f);
}

// One ramp to walk at: its tilt, whether the mover should get up it, and the limit set on the
// mover, which is 45 when a case leaves it out.
struct RampCase {
    float degrees;
    bool climbed;
    float slopeLimit = 45.0f;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, so it has
// to stay in the same namespace as the struct.
void PrintTo(const RampCase& c, std::ostream* os) {
    *os << c.degrees << " degrees at a limit of " << c.slopeLimit;
}

class RampTest : public CharacterControllerTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampTest, RampsUpToTheSlopeLimitAreWalkedUp) {
    Floor();
    // A slab tilted about x, rising towards +z from z = 1.
    float angle = GetParam().degrees * MathUtil::Deg2Rad;
    float length = 6.0f;
    // Centre of the slab's upper surface, chosen so that its lower edge sits at y = 0, z = 1 for
    // any tilt. At 30 degrees this is y = 1.5 and z = 1 + 3 * 0.866, about 3.6.
    glm::vec3 mid(0, 0.5f * length * std::sin(angle), 1.0f + 0.5f * length * std::cos(angle));
    // Half the slab's thickness of 1, measured at right angles to the slope and into the slab.
    // Without it the box's centre would lie on the walking surface and the foot of the ramp would
    // stand proud of the floor.
    glm::vec3 down = glm::vec3(0, -std::cos(angle), std::sin(angle)) * 0.5f;
    Box("Ramp", mid + down, {4, 1, length}, {-GetParam().degrees, 0, 0});
    CharacterController* mover = Mover({0, 0, 0});
    mover->slopeLimit = GetParam().slopeLimit;
    // 1.2 s at 3 units per second gives up to 3.6 m, of which roughly the first metre is flat. The
    // remaining 2.6 m at 20 degrees rise about 0.9 m, so the gentlest ramp still clears the 0.6
    // asked for below.
    Walk(mover, {0, 0, 3}, 60);
    float climbed = Feet(mover);
    if (GetParam().climbed) {
        EXPECT_GT(climbed, 0.6f);
    } else {
        EXPECT_LT(climbed, 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, RampTest,
                         ::testing::Values(RampCase{20, true}, RampCase{40, true},
                                           RampCase{50, false}, RampCase{70, false}));

// Just under the limit, exactly at it (still walkable) and a degree over, at the default limit
// and at one set on the mover.
INSTANTIATE_TEST_SUITE_P(SlopeLimitEdges, RampTest,
                         ::testing::Values(RampCase{44.5f, true}, RampCase{45, true},
                                           RampCase{46, false}, RampCase{29.5f, true, 30},
                                           RampCase{30, true, 30}, RampCase{31, false, 30}));

// A ledge height and whether the mover should get onto it. No case sets a step offset, so the
// expectations depend on the controller's default: 0.25 must be within it and 0.4 beyond it.
struct StepCase {
    float height;
    bool climbed;
};

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, LedgesUpToTheStepOffsetAreClimbed) {
    Floor();
    float h = GetParam().height;
    // Centring the box at half its height puts its base on the floor and its top at h.
    Box("Ledge", {0, h * 0.5f, 3.5f}, {4, h, 4});  // front face at z = 1.5
    CharacterController* mover = Mover({0, 0, 0});
    // 75 frames at 2 units per second are 3 m, enough to pass the front face by a wide margin if
    // the ledge is climbed.
    Walk(mover, {0, 0, 2}, 75);
    glm::vec3 p = mover->transform().position();
    if (GetParam().climbed) {
        EXPECT_GT(p.z, 2.0f);
        EXPECT_NEAR(Feet(mover), h, 0.06f);
        EXPECT_TRUE(mover->isGrounded());
    } else {
        // The face at 1.5 less the radius of 0.5 leaves the axis at 1 at most, plus a tolerance of
        // 0.01.
        EXPECT_LT(p.z, 1.5f - 0.5f + 0.01f);
        EXPECT_NEAR(Feet(mover), 0.0f, 0.06f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ledges, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true},
                                           StepCase{0.4f, false}, StepCase{1.0f, false}));

// A place on the lip, and whether the mover should be able to stand there.
struct LipCase {
    // How far the capsule's axis stands past the ledge's edge.
    float beyond;
    bool stands;
};

void PrintTo(const LipCase& c, std::ostream* os) {
    *os << c.beyond << " past the edge";
}

class LipTest : public CharacterControllerTest, public ::testing::WithParamInterface<LipCase> {};

// Set down on a ledge's lip and pushed back towards the ledge, the mover either stands, and
// then a jump (run at full speed into the ledge) lifts it, or it slides off and falls: resting
// on the lip counted as ground yet held down is the fault.
TEST_P(LipTest, ALedgesLipIsStoodOnOnlyWhereAJumpLifts) {
    Box("Ledge", {0, -2, 0}, {4, 4, 4});  // top at y = 0, edge along z = 2
    const float beyond = GetParam().beyond;
    const float reach = 0.5f + 0.08f;  // the swept capsule's radius
    // Height of the lower hemisphere's centre above the edge when the swept capsule just touches
    // it, from Pythagoras. For 0.35 past the edge it is sqrt(0.3364 - 0.1225), about 0.46. The max
    // keeps the root real if a case lies beyond the reach of 0.58.
    float rest = std::sqrt(std::max(reach * reach - beyond * beyond, 0.0f));
    CharacterController* mover = Mover({0, 0, 0});
    // The 0.5 goes from the hemisphere's centre up to the capsule's centre, and 0.003 leaves a
    // hair of clearance so that the mover starts without overlapping the ledge.
    mover->transform().SetPosition({0, rest + 0.5f + 0.003f, 2.0f + beyond});
    auto* driver = mover->gameObject().AddComponent<Driver>();
    driver->onUpdate = [mover] { mover->SimpleMove({0, 0, -1}); };
    Frames(30);
    Destroy(driver);
    runtime.Step(0.02);

    if (!GetParam().stands) {
        EXPECT_FALSE(mover->isGrounded());
        // There is no floor in this world, so a mover that slid off keeps falling and its feet end
        // up well below the ledge's top.
        EXPECT_LT(Feet(mover), -0.5f);
        return;
    }
    ASSERT_TRUE(mover->isGrounded());
    float before = mover->transform().position().y;
    for (int i = 0; i < 5; ++i) {
        // Five moves ask for 1 m of rise in total while pressing into the ledge. Gaining more than
        // 0.8 shows that the lip did not hold the mover down.
        mover->Move({0, 0.2f, -0.22f});
    }
    EXPECT_GT(mover->transform().position().y - before, 0.8f);
}

// At the moment of contact the line from the edge to the hemisphere's centre leans asin(beyond /
// 0.58) from the vertical: about 37 degrees at 0.35 and 51 at 0.45.
INSTANTIATE_TEST_SUITE_P(Lips, LipTest,
                         ::testing::Values(LipCase{0.2f, true}, LipCase{0.35f, true},
                                           LipCase{0.45f, false}, LipCase{0.5f, false}));

// A gap wider than a lip can hold but narrower than the capsule: it comes to rest on both
// lips, and what cannot fall further stands, so a jump lifts it out.
TEST_F(CharacterControllerTest, AGapNarrowerThanTheCapsuleHoldsItAsGround) {
    Box("West", {-2.5f, -2, 0}, {4, 4, 4});  // its edge along x = -0.5
    Box("East", {2.5f, -2, 0}, {4, 4, 4});   // its edge along x = 0.5
    // The axis is 0.5 from either edge, a distance at which LipTest expects a single lip to shed
    // the mover. With radius 0.58 the hemisphere's centre rests about 0.29 above the edges, which
    // puts the feet near -0.29 and within the -0.5 bound below.
    CharacterController* mover = Mover({0, 0.5f, 0});
    auto* driver = mover->gameObject().AddComponent<Driver>();
    driver->onUpdate = [mover] { mover->SimpleMove({0, 0, 0}); };
    Frames(30);
    Destroy(driver);
    runtime.Step(0.02);
    EXPECT_GT(Feet(mover), -0.5f);
    ASSERT_TRUE(mover->isGrounded());
    float before = mover->transform().position().y;
    for (int i = 0; i < 5; ++i) {
        mover->Move({0.22f, 0.2f, 0});
    }
    EXPECT_GT(mover->transform().position().y - before, 0.8f);
}

TEST_F(CharacterControllerTest, ZeroStepOffsetClimbsNoLedge) {
    Floor();
    Box("Ledge", {0, 0.125f, 3.5f}, {4, 0.25f, 4});
    CharacterController* mover = Mover({0, 0, 0});
    // StepTest climbs a ledge of this same height with the default offset, so this setting is what
    // makes the difference here.
    mover->stepOffset = 0.0f;
    Walk(mover, {0, 0, 2}, 75);
    // The rounded bottom passes over the low edge a little, but never onto the ledge.
    EXPECT_LT(mover->transform().position().z, 1.1f);
    // The tolerance is tighter than elsewhere, to catch even a slight lift onto the edge.
    EXPECT_NEAR(Feet(mover), 0.0f, 0.01f);
}

TEST_F(CharacterControllerTest, ContactNormalsOfWallFloorAndCeiling) {
    Floor();
    GameObject* wall = Box("Wall", {2.5f, 2, 0}, {1, 4, 10});
    wall->SetTag("Respawn");
    Box("Ceiling", {-5, 2.6f, 0}, {4, 0.4f, 4});  // underside at y = 2.4
    CharacterController* mover = Mover({0, 0, 0});
    auto* log = mover->gameObject().AddComponent<HitLog>();
    Frames(1);

    mover->SimpleMove({0, 0, 0});
    // Find returns a pointer into the log's vector, which later hits may reallocate. The entry is
    // therefore read in full before the mover moves again.
    const HitLog::Entry* floor = log->Find("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->normal.y, 1.0f);
    EXPECT_EQ(floor->tag, "Untagged");

    auto* driver = mover->gameObject().AddComponent<Driver>();
    // The slight downward part keeps the mover pressed to the floor. The reported direction is the
    // normalised move, so x is 0.1 / sqrt(0.0101), about 0.995. Twenty frames ask for 2 m, more
    // than the 1.5 m to the wall.
    driver->onUpdate = [&] { mover->Move({0.1f, -0.01f, 0}); };
    Frames(20);
    const HitLog::Entry* side = log->Find("Wall");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->normal.y, 0.0f);
    EXPECT_NEAR(side->normal.x, -1.0f, 1e-6f);
    EXPECT_EQ(side->tag, "Respawn");
    EXPECT_NEAR(side->moveDirection.x, 0.995f, 0.01f);
    EXPECT_NEAR(side->point.x, 2.0f, 0.1f);
    EXPECT_NE(mover->collisionFlags() & kCollisionSides, 0u);

    // Under the ceiling, jumping straight up.
    Destroy(driver);
    runtime.Step(0.02);
    mover->transform().SetPosition({-5, 1.1f, 0});
    // The capsule's top starts at 2.1, so the ceiling at 2.4 must cut this 1 m rise short.
    uint32_t flags = mover->Move({0, 1.0f, 0});
    const HitLog::Entry* ceiling = log->Find("Ceiling");
    ASSERT_NE(ceiling, nullptr);
    EXPECT_EQ(ceiling->normal.y, -1.0f);
    EXPECT_NE(flags & kCollisionAbove, 0u);
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_LE(mover->transform().position().y + 1.0f, 2.4f);
}

TEST_F(CharacterControllerTest, EachColliderIsReportedOncePerMove) {
    Floor();
    CharacterController* mover = Mover({0, 0, 0});
    auto* log = mover->gameObject().AddComponent<HitLog>();
    Frames(1);
    // Pushing into the floor by more than the gap must still log a single hit. The second move
    // logs the floor again, so repeats are dropped within one move and not across moves.
    mover->Move({0, -0.5f, 0});
    EXPECT_EQ(log->hits.size(), 1u);
    mover->Move({0, -0.5f, 0});
    EXPECT_EQ(log->hits.size(), 2u);
}

TEST_F(CharacterControllerTest, MoverOnAParentedMovingPlatformRidesIt) {
    Floor();
    GameObject* platform = Box("Platform", {0, 1, 0}, {4, 0.5f, 4});  // top at 1.25
    // The mover is a child of the platform and its own SimpleMove asks for no horizontal motion,
    // so its sideways travel comes from the parent's transform.
    CharacterController* mover = Mover({0, 1.25f, 0}, platform);
    auto* driver = mover->gameObject().AddComponent<Driver>();
    driver->onUpdate = [&] { mover->SimpleMove({0, 0, 0}); };
    auto* lift = platform->AddComponent<Driver>();
    lift->onUpdate = [&] {
        platform->transform().Translate(glm::vec3(1.0f, 0.5f, 0) * Time::deltaTime());
    };
    Frames(50);  // one second
    glm::vec3 p = platform->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 0.05f);
    EXPECT_NEAR(mover->transform().position().x, p.x, 0.01f);
    EXPECT_NEAR(Feet(mover), p.y + 0.25f, 0.06f);
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(CharacterControllerTest, OverlapsArePushedOutBeforeMoving) {
    Floor();
    CharacterController* mover = Mover({0, 0, 0});
    Frames(1);
    // A crate dropped into the capsule's side.
    Box("Crate", {0.9f, 0.5f, 0}, {1, 1, 1});
    // The crate spans x from 0.4 to 1.4 and so cuts 0.1 into the capsule. Even a zero move must
    // push the mover out, to about x = -0.1, and no frame runs in between to announce the new
    // collider.
    mover->Move({0, 0, 0});
    EXPECT_LE(mover->transform().position().x, 0.4f - 0.5f + 0.01f);
    EXPECT_NEAR(Feet(mover), 0.0f, 0.06f);
}

TEST_F(CharacterControllerTest, MovesShorterThanTheMinimumAreNotMadeButGroundIsProbed) {
    Floor();
    CharacterController* mover = Mover({0, 0, 0});
    Frames(1);
    glm::vec3 before = mover->transform().position();
    mover->Move({0.0005f, 0, 0});
    // Exact equality is intended: a move below the minimum must leave the position untouched, not
    // merely close.
    EXPECT_EQ(mover->transform().position(), before);
    EXPECT_TRUE(mover->isGrounded());
    mover->transform().SetPosition({0, 5, 0});
    // The teleport alone makes no move, so this zero move is what has to notice that the ground is
    // gone.
    mover->Move({0, 0, 0});
    EXPECT_FALSE(mover->isGrounded());
}

TEST_F(CharacterControllerTest, LayersThatDoNotCollideAreWalkedThrough) {
    Floor();
    GameObject* ghost = Box("Ghost", {2.5f, 2, 0}, {1, 4, 10});
    ghost->SetLayer(9);
    CharacterController* mover = Mover({0, 0, 0});
    mover->gameObject().SetLayer(10);
    // This edits the shared layer table, which the fixture resets before and after the test.
    PhysicsLayers::IgnoreLayerCollision(9, 10);
    Walk(mover, {5, 0, 0}, 50);
    // The box spans x from 2 to 3, so a blocked mover would stop near 1.5, while 1 s at 5 units
    // per second carries a free one to about 5.
    EXPECT_GT(mover->transform().position().x, 4.0f);
}

TEST_F(CharacterControllerTest, TriggersDoNotBlock) {
    Floor();
    Trigger("Zone", {2.5f, 1, 0}, {1, 2, 10});
    CharacterController* mover = Mover({0, 0, 0});
    Walk(mover, {5, 0, 0}, 50);
    EXPECT_GT(mover->transform().position().x, 4.0f);
}

TEST_F(CharacterControllerTest, DisabledMoverDoesNotMove) {
    Floor();
    CharacterController* mover = Mover({0, 0, 0});
    mover->SetEnabled(false);
    glm::vec3 before = mover->transform().position();
    // Nothing stands in the way, so the lack of motion is due to the disabled component alone.
    EXPECT_EQ(mover->Move({1, 0, 0}), kCollisionNone);
    EXPECT_EQ(mover->transform().position(), before);
}

}  // namespace
}  // namespace engine::testing
