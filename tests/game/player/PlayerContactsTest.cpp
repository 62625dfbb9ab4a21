/*
 * Drives the character against walls, ledges, slopes and platforms and checks how a contact
 * changes its state: gravity, wall grab, slide, parent and camera mode. Some tests build real
 * boxes and let frames run; others pass a made-up contact straight to OnControllerColliderHit,
 * which fixes the normal and the layer exactly. BuildLevel comes before the player is touched, and
 * most expectations on speed count the frame of 0.02 s that a press itself runs.
 */
#include "PlayerTestSupport.h"

#include "engine/core/MathUtil.h"

namespace game::test {
namespace {

using Contacts = PlayerWorld;

// One contact: the height part of its unit normal, the layer of the object touched, and whether
// the character should cling to it.
struct GrabCase {
    float normalY;
    int layer;
    bool grabbed;
};

class WallGrab : public PlayerWorld, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(WallGrab, OnlyAnUprightEnoughLayerEightWallIsGrabbedInTheAir) {
    BuildLevel({0, 50, 0}, /*withFloor=*/false);
    engine::GameObject* wall = FarBox("Wall", GetParam().layer);
    Press();
    float y = GetParam().normalY;
    // The x part is chosen to keep the normal at length 1: for y = 0.5 it is -0.866. It points to
    // -x, so the wall stands on the character's +x side.
    glm::vec3 normal(-std::sqrt(1.0f - y * y), y, 0.0f);
    player->OnControllerColliderHit(Contact(wall, normal));
    EXPECT_EQ(player->onWall, GetParam().grabbed);
    if (GetParam().grabbed) {
        // Clinging swaps the falling gravity of 60 for 5 and clears the jump count, which gives
        // the air jumps back.
        EXPECT_FLOAT_EQ(player->gravity, 5.0f);
        EXPECT_EQ(player->countJump, 0);
        EXPECT_EQ(player->moveDirection, glm::vec3(0.0f));
        EXPECT_TRUE(anim->GetBool("wall"));
        EXPECT_TRUE(player->wall_particles->emissionEnabled);
        // Facing the wall, against its normal: +x.
        EXPECT_NEAR(player->transform().forward().x, 1.0f, 1e-4f);
    } else {
        EXPECT_FLOAT_EQ(player->gravity, 60.0f);
    }
}

// Halves go to the even neighbour: ±0.5 round to 0 (a wall), ±0.51 do not.
INSTANTIATE_TEST_SUITE_P(Normals, WallGrab,
                         ::testing::Values(GrabCase{0.0f, 8, true}, GrabCase{0.5f, 8, true},
                                           GrabCase{0.51f, 8, false}, GrabCase{-0.5f, 8, true},
                                           GrabCase{-0.51f, 8, false}, GrabCase{0.0f, 0, false}));

TEST_F(Contacts, AGroundedCharacterWalkingIntoAWallDoesNotGrabIt) {
    Box("Wall", {3, 2, 0}, {1, 4, 10}, {}, 8);
    BuildLevel();
    Hold({1, 0}, 40);
    EXPECT_TRUE(mover->isGrounded());
    // The wall's near face is at 3 - 0.5 = 2.5, and the capsule's radius of 0.5 stops its axis at
    // about 2.0.
    EXPECT_LT(position().x, 2.5f - 0.5f + 1e-3f);
    EXPECT_FALSE(player->onWall);
}

TEST_F(Contacts, AJumpIntoAWallGrabsItAndTheWallCheckHoldsOn) {
    Box("Wall", {3, 5, 0}, {1, 10, 10}, {}, 8);
    BuildLevel();
    Hold({1, 0}, 2);
    Press();
    // The loop ends on the frame of the grab, so the height read below is the one where the
    // clinging began. The limit of 30 keeps a missed grab from looping forever.
    for (int i = 0; i < 30 && !player->onWall; ++i) {
        Hold({1, 0}, 1);
    }
    ASSERT_TRUE(player->onWall);
    float y = position().y;
    Frames(10);
    // Still clinging, sliding down slowly at gravity 5.
    EXPECT_TRUE(player->onWall);
    EXPECT_LT(position().y, y);
    // Ten frames are 0.2 s. From rest, gravity 5 gives a slide of about 0.1, while gravity 60
    // would give about 1.2, so a limit of 0.5 tells the two apart.
    EXPECT_GT(position().y, y - 0.5f);
}

TEST_F(Contacts, TheWallCheckLetsGoWhenTheWallEnds) {
    BuildLevel({0, 50, 0}, /*withFloor=*/false);
    // The near face is at 1.2 - 0.2 = 1.0, close beside the character. The wall has to be really
    // there, since the grab must outlast the single contact passed in below.
    engine::GameObject* wall = Box("Wall", {1.2f, 50, 0}, {0.4f, 200, 10}, {}, 8);
    Press();
    player->OnControllerColliderHit(Contact(wall, {-1, 0, 0}));
    Frames(3);
    ASSERT_TRUE(player->onWall);
    // The wall is 10 deep, so at z = 50 it spans 45 to 55 and nothing is left beside the character
    // at z = 0.
    wall->transform().SetPosition({1.2f, 50, 50});
    Frames(2);
    EXPECT_FALSE(player->onWall);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
    EXPECT_FALSE(anim->GetBool("wall"));
}

TEST_F(Contacts, TheSameWallIsNotGrabbedAgainUntilAnotherContactOrAPress) {
    BuildLevel({0, 50, 0}, /*withFloor=*/false);
    engine::GameObject* wall = FarBox("Wall", 8);
    // On layer 0 it cannot be grabbed itself; it serves as a different object to touch between two
    // contacts with the wall.
    engine::GameObject* other = FarBox("Other", 0);
    Press();
    player->OnControllerColliderHit(Contact(wall, {-1, 0, 0}));
    ASSERT_TRUE(player->onWall);
    // Ends the grab but not the memory of which wall it was, so the next contact with that wall is
    // refused.
    player->OnGround();

    player->OnControllerColliderHit(Contact(wall, {-1, 0, 0}));
    EXPECT_FALSE(player->onWall);
    player->OnControllerColliderHit(Contact(other, {0, 0, 1}));
    player->OnControllerColliderHit(Contact(wall, {-1, 0, 0}));
    EXPECT_TRUE(player->onWall);

    player->OnGround();
    player->OnControllerColliderHit(Contact(wall, {-1, 0, 0}));
    EXPECT_FALSE(player->onWall);
    // The handler is called directly and no frame runs, so it is the press itself that makes the
    // wall grabbable again.
    player->On_ButtonDown();
    player->OnControllerColliderHit(Contact(wall, {-1, 0, 0}));
    EXPECT_TRUE(player->onWall);
}

TEST_F(Contacts, TouchingAFloorOrCeilingLetsGoOfTheWall) {
    BuildLevel({0, 50, 0}, /*withFloor=*/false);
    Press();
    player->OnControllerColliderHit(Contact(FarBox("Wall", 8), {-1, 0, 0}));
    ASSERT_TRUE(player->onWall);
    // The normal has length 1 (0.36 + 0.64), and its height part of 0.6 rounds to 1, so this
    // counts as a floor and not as a wall.
    player->OnControllerColliderHit(Contact(FarBox("Ledge", 0), {0, 0.6f, 0.8f}));
    EXPECT_FALSE(player->onWall);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
}

TEST_F(Contacts, AWallJumpPushesAwayLocksForOneSecondThenAllowsTwoAirJumps) {
    BuildLevel({0, 200, 0}, /*withFloor=*/false);
    // The wall spans y = -100 to 300, so the character, starting at 200, stays beside it through
    // the whole test.
    engine::GameObject* wall = Box("Wall", {1.2f, 100, 0}, {0.4f, 400, 10}, {}, 8);
    Press();
    player->OnControllerColliderHit(Contact(wall, {-1, 0, 0}));
    ASSERT_TRUE(player->onWall);
    Press();
    EXPECT_TRUE(player->jumpFromWall);
    EXPECT_FALSE(player->onWall);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
    EXPECT_NEAR(player->moveDirection.x, -5.0f, 1e-4f);
    // The launch speed is 10, and the frame run by the press already takes off 60 * 0.02 = 1.2,
    // leaving 8.8.
    EXPECT_NEAR(player->moveDirection.y, 10.0f - 60.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(player->transform().forward().x, -1.0f, 1e-4f);
    // The jump off the wall is not counted, which is why two air jumps are still to come.
    EXPECT_EQ(player->countJump, 0);
    EXPECT_FALSE(player->double_jump);

    // Presses during the lock are discarded.
    Frames(10);
    float vy = player->moveDirection.y;
    Press();
    // The speed drops by one frame of gravity and nothing else, so the press neither jumped nor
    // was counted.
    EXPECT_NEAR(player->moveDirection.y, vy - 60.0f * 0.02f, 1e-4f);
    EXPECT_EQ(player->countJump, 0);

    // With the frames of the two presses this makes 1 + 10 + 1 + 40 = 52 frames, or 1.04 s, just
    // past the lock.
    Frames(40);
    EXPECT_FALSE(player->jumpFromWall);
    Press();
    EXPECT_EQ(player->countJump, 1);
    // The double jump particles belong to the second air jump; the first one must leave them off.
    EXPECT_FALSE(player->double_jump_particles->isPlaying());
    Frames(5);
    Press();
    EXPECT_EQ(player->countJump, 2);
    EXPECT_TRUE(player->double_jump_particles->isPlaying());
}

TEST_F(Contacts, TouchingANewObjectEndsTheWallJumpLock) {
    BuildLevel({0, 200, 0}, /*withFloor=*/false);
    engine::GameObject* wall = Box("Wall", {1.2f, 100, 0}, {0.4f, 400, 10}, {}, 8);
    Press();
    player->OnControllerColliderHit(Contact(wall, {-1, 0, 0}));
    Press();
    ASSERT_TRUE(player->jumpFromWall);
    // No frame passes between the press and this contact, so the lock cannot have run out by
    // itself.
    player->OnControllerColliderHit(Contact(FarBox("Other", 0), {1, 0, 0}));
    EXPECT_FALSE(player->jumpFromWall);
}

TEST_F(Contacts, AHeadBumpDropsAtGravityOneFifty) {
    // Its underside at 2.5: the head (at 2.08 standing) reaches it in a jump.
    Box("Ceiling", {0, 3.0f, 0}, {10, 1, 10});
    BuildLevel();
    Press();
    bool bumped = false;
    for (int i = 0; i < 20 && !bumped; ++i) {
        Frames(1);
        // Polled after each frame, because the raised gravity lasts just until the landing and
        // could be missed by a single look at the end.
        bumped = player->gravity == 150.0f;
    }
    EXPECT_TRUE(bumped);
    ASSERT_LT(UntilGrounded(), 200);
    // One more frame after the touchdown gives the character time to go back to its usual gravity.
    Frames(1);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
}

// The glider model carries its own animator and stays hidden until the glider is picked up,
// as in the character prefab.
class GliderOnWall : public PlayerWorld, public ::testing::WithParamInterface<bool> {
protected:
    // Needs the player and the glider model, so call it after BuildLevel. The player's pointer is
    // set here by hand, as the prefab would otherwise supply it.
    engine::Animator* GiveGliderAnimator() {
        auto* glide = planeurModel->AddComponent<engine::Animator>();
        glide->controller = {"tirlo_planeur", engine::AnimatorController::Load(GLUBBARA_CONTENT_DIR,
                                                                               "tirlo_planeur")};
        player->planeurAnim = glide;
        return glide;
    }
};

TEST_P(GliderOnWall, AWallGrabFadesTheGliderToIdleOnlyWhenItIsShown) {
    bool shown = GetParam();
    BuildLevel({0, 50, 0}, /*withFloor=*/false);
    engine::Animator* glide = GiveGliderAnimator();
    if (shown) {
        player->SeagullOn();
        // The frame lets the shown model's animator become active before the grab; without it the
        // test could not tell shown from hidden.
        Frames(1);
        ASSERT_TRUE(glide->isActiveAndEnabled());
    }
    engine::GameObject* wall = FarBox("Wall", 8);
    Press();
    // Drops the lines written while the level was built and the glider taken out, so that what is
    // left comes from the grab.
    logLines.clear();
    player->OnControllerColliderHit(Contact(wall, {-1, 0, 0}));
    ASSERT_TRUE(player->onWall);
    EXPECT_EQ(glide->IsInTransition(), shown);
    if (shown) {
        EXPECT_EQ(glide->nextStateName(), "Idle");
    }
    // A plain grab is not worth a warning, whether the glider is out or not.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

INSTANTIATE_TEST_SUITE_P(Glider, GliderOnWall, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Shown" : "Hidden"; });

TEST_F(Contacts, AFloorsSideFaceDoesNotHoldACharacterFallingTowardsIt) {
    Box("Near", {0, -3, -5}, {4, 6, 10});   // ends at z = 0
    // The gap is 1.7 wide and the capsule 1.0, so there is room to fall through as long as the far
    // face does not hold it.
    Box("Far", {0, -3, 6.7f}, {4, 6, 10});  // its face at z = 1.7, on the plain layer
    BuildLevel({0, 0, -1}, /*withFloor=*/false);
    // Off the near edge at a walk, still pushing lightly towards the far floor.
    Hold({0, 0.1f}, 150);
    EXPECT_LT(feet(), -2.0f);
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_FALSE(player->onWall);
}

class LedgeLip : public PlayerWorld, public ::testing::WithParamInterface<float> {};

// Set down with its axis this far past a ledge's edge and running back into the ledge, a press
// always jumps: from the ledge, or in the air once the lip has let it slide off.
TEST_P(LedgeLip, APressOnALedgesLipAlwaysJumps) {
    Box("Ledge", {0, -2, -2}, {4, 4, 4});  // top at y = 0, edge along z = 0
    BuildLevel({0, 0, -2}, /*withFloor=*/false);
    const float beyond = GetParam();
    // The capsule's radius plus its skin. With the axis past the edge by b, the lower sphere
    // touches the edge when its centre is sqrt(reach² - b²) above it; the capsule's own centre is
    // 0.5 higher. For b = 0.4 that is 0.42 + 0.5 + 0.003 = 0.923. An offset above 0.58 would put a
    // negative number under the root.
    const float reach = 0.5f + 0.08f;
    player->transform().SetPosition(
        {0, std::sqrt(reach * reach - beyond * beyond) + 0.5f + 0.003f, beyond});
    Hold({0, -1}, 2);
    // Press and release fall between two frames, the shortest tap there is, and it must still give
    // a jump.
    player->On_ButtonDown();
    player->On_ButtonUp();
    const float pressedAt = feet();
    float highest = pressedAt;
    for (int i = 0; i < 20; ++i) {
        Hold({0, -1}, 1);
        highest = std::max(highest, feet());
    }
    // A jump rises about 0.75 at this frame rate.
    EXPECT_GT(highest - pressedAt, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, LedgeLip, ::testing::Values(0.2f, 0.4f, 0.45f, 0.5f, 0.55f));

// Sliding takes both steepness and layer: on layer 14, 45 degrees slides and 40 does not, and 45
// degrees on layer 0 does not either.
struct SlopeCase {
    float degrees;
    int layer;
    bool slides;
};

class Slopes : public PlayerWorld, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, OnlySteepSlideSlopesSlide) {
    // Descending towards +x, its top surface through the origin.
    Slope("Slope", GetParam().degrees, {0, 0, 0}, GetParam().layer);
    BuildLevel({0, 0.6f, 0}, /*withFloor=*/false);
    player->gravity = 60.0f;
    Frames(5);
    EXPECT_EQ(player->slide, GetParam().slides);
    EXPECT_EQ(anim->GetBool("slope"), GetParam().slides);
    if (GetParam().slides) {
        EXPECT_EQ(cameraFollow->curr_focus, CameraFollowScript::focus::right);
        // Pushed down the slope whatever the stick says.
        float x = position().x;
        // The stick pushes towards +z, across the slope, so movement along x with z unchanged
        // shows that it is ignored.
        Hold({0, 1}, 5);
        EXPECT_GT(position().x, x + 0.5f);
        EXPECT_NEAR(position().z, 0.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{45, 14, true}, SlopeCase{40, 14, false},
                                           SlopeCase{45, 0, false}));

// The box's centre lies half its thickness below the surface along the normal, at about (0.354,
// -0.354), so the top face passes through the origin. The normal leans to -x, and so downhill is
// -x too.
TEST_F(Contacts, TheCameraLooksTowardsTheSideTheSlopeDescends) {
    // Mirrored: descending towards -x.
    Box("Slope",
        glm::vec3(0) -
            glm::vec3(-std::sin(glm::radians(45.0f)), std::cos(glm::radians(45.0f)), 0) * 0.5f,
        {12, 1, 8}, {0, 0, 45}, 14);
    BuildLevel({0, 0.6f, 0}, /*withFloor=*/false);
    player->gravity = 60.0f;
    Frames(5);
    ASSERT_TRUE(player->slide);
    EXPECT_EQ(cameraFollow->curr_focus, CameraFollowScript::focus::left);
}

TEST_F(Contacts, AJumpOffASlopeLaunchesAlongItsNormalAndFreezesTheControls) {
    Slope("Slope", 45, {0, 0, 0}, 14);
    BuildLevel({0, 0.6f, 0}, /*withFloor=*/false);
    player->gravity = 60.0f;
    Frames(5);
    ASSERT_TRUE(player->slide);
    // Read before the press, while the character still slides; the launch is 15 times its x and z
    // parts.
    glm::vec3 n = player->directionSlide;
    Press();
    EXPECT_NEAR(player->moveDirection.x, 15.0f * n.x, 1e-4f);
    EXPECT_NEAR(player->moveDirection.y, 19.5f, 1e-4f);
    EXPECT_NEAR(player->moveDirection.z, 15.0f * n.z, 1e-4f);
    EXPECT_TRUE(player->jumpSlide);
    float yaw = player->transform().eulerAngles().y;
    // Stick and button are sent with no frame between, straight after the launch: neither may turn
    // the character or arm a jump.
    player->On_JoystickMove({-1, 0});
    player->On_ButtonDown();
    EXPECT_FALSE(player->jump);
    EXPECT_FLOAT_EQ(player->transform().eulerAngles().y, yaw);
}

struct TiltCase {
    bool trigger;
    bool tilts;
};

class Tilt : public PlayerWorld, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilt, TheModelTiltsToSolidGroundButNotToATrigger) {
    // A slab rising 20° towards -z under the character: a trigger it stands in, or the
    // ground it stands on.
    float a = glm::radians(20.0f);
    // The trigger's surface is 0.3 above the floor, so the character stands inside it, while the
    // solid slab's surface passes through the ground point itself.
    glm::vec3 top(0, GetParam().trigger ? 0.3f : 0.0f, 0);
    engine::GameObject* slab =
        Box("Slab", top - glm::vec3(0, std::cos(a), std::sin(a)) * 0.5f, {8, 1, 12}, {20, 0, 0});
    slab->GetComponent<engine::BoxCollider>()->isTrigger = GetParam().trigger;
    // A trigger holds nothing up, so this case needs a floor of its own.
    if (GetParam().trigger) {
        Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    }
    BuildLevel({0, 0.6f, 0}, /*withFloor=*/false);
    player->gravity = 60.0f;
    Frames(60);
    glm::vec3 modelUp = model->transform().up();
    if (GetParam().tilts) {
        // The slab leans 20 degrees; asking for more than 5 leaves room for a model that has not
        // fully turned yet.
        EXPECT_GT(engine::MathUtil::Angle(modelUp, {0, 1, 0}), 5.0f);
    } else {
        EXPECT_NEAR(engine::MathUtil::Angle(modelUp, {0, 1, 0}), 0.0f, 1e-3f);
    }
    // The body itself never tilts.
    EXPECT_NEAR(engine::MathUtil::Angle(player->transform().up(), {0, 1, 0}), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ground, Tilt,
                         ::testing::Values(TiltCase{false, true}, TiltCase{true, false}));

TEST_F(Contacts, AMovingPlatformCarriesTheCharacterUntilAJump) {
    // The name picks the camera's platform mode and the tag makes it a carrier. Its top is at
    // -0.25 + 0.25 = 0, where the character stands.
    engine::GameObject* platform = Box("right", {0, -0.25f, 0}, {4, 0.5f, 4});
    platform->SetTag("Platform");
    BuildLevel({0, 0, 0}, /*withFloor=*/false);
    Frames(3);
    ASSERT_EQ(player->transform().parent(), &platform->transform());
    EXPECT_EQ(cameraFollow->curr_plat, CameraFollowScript::plat_mod::right);
    platform->transform().SetPosition({1.5f, -0.25f, 0});
    Frames(2);
    // The stick is untouched, so the 1.5 along x comes from being a child of the platform.
    EXPECT_NEAR(position().x, 1.5f, 1e-3f);

    Press();
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_EQ(cameraFollow->curr_plat, CameraFollowScript::plat_mod::none);
}

TEST_F(Contacts, APlatformWithAnotherNameCarriesButKeepsTheCameraMode) {
    engine::GameObject* platform = Box("lift", {0, -0.25f, 0}, {4, 0.5f, 4});
    platform->SetTag("Platform");
    BuildLevel({0, 0, 0}, /*withFloor=*/false);
    Frames(3);
    EXPECT_EQ(player->transform().parent(), &platform->transform());
    EXPECT_EQ(cameraFollow->curr_plat, CameraFollowScript::plat_mod::none);
    // A name the camera has no mode for is reported in the log, and the character is carried all
    // the same.
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "bad name rename me"), logLines.end());
}

TEST_F(Contacts, TouchingAnythingElseLeavesThePlatform) {
    engine::GameObject* platform = Box("right", {0, -0.25f, 0}, {4, 0.5f, 4});
    platform->SetTag("Platform");
    BuildLevel({0, 0, 0}, /*withFloor=*/false);
    Frames(3);
    ASSERT_EQ(player->transform().parent(), &platform->transform());
    // The rock has no platform tag, and a single contact with it is enough to drop the parent.
    player->OnControllerColliderHit(Contact(FarBox("Rock", 0), {1, 0, 0}));
    EXPECT_EQ(player->transform().parent(), nullptr);
}

}  // namespace
}  // namespace game::test
