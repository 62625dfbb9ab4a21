/*
 * Drives the player character through scripted stick and button input on a virtual clock and
 * checks the movement state that results. A test builds the level first, because the player and
 * mover pointers are null until then, then holds the stick or presses the button for a number of
 * 0.02 s frames. It then compares the player's fields with the mover's velocity, the camera, the
 * effects and the power-up partners. Some checks come straight after an input call with no frame
 * in between, which pins down what that call does by itself. Parameterised fixtures run one body
 * over a table of cases.
 */
#include "PlayerTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "game/level/BoxScript.h"

namespace game::test {
namespace {

using Movement = PlayerWorld;

struct StickCase {
    // Below 0.15 the expected magnitude is 20 times the deflection, so 0.149 gives 2.98. From 0.15
    // on it jumps to the full 10, and a larger deflection adds nothing.
    float deflection;
    float magnitude;  // expected run magnitude
};

class StickThresholds : public PlayerWorld, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickThresholds, WalksBelowOnePointFiveAndRunsFromIt) {
    BuildLevel();
    Hold({GetParam().deflection, 0}, 30);
    EXPECT_FLOAT_EQ(player->save_magnitude, GetParam().magnitude);
    // Ground speed is the base factor 1.1 times the run magnitude, along world +x.
    EXPECT_NEAR(mover->velocity().x, 1.1f * GetParam().magnitude, 1e-3f);
    EXPECT_NEAR(mover->velocity().z, 0.0f, 1e-3f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3f);
    // Even the 0.1 deflection turns the focus right, so the direction of the stick picks it and
    // not the length.
    EXPECT_EQ(cameraFollow->curr_focus, CameraFollowScript::focus::right);
}

INSTANTIATE_TEST_SUITE_P(Deflections, StickThresholds,
                         ::testing::Values(StickCase{0.1f, 2.0f}, StickCase{0.149f, 2.98f},
                                           StickCase{0.15f, 10.0f}, StickCase{1.0f, 10.0f}));

TEST_F(Movement, ReleasingTheStickStopsOnTheGround) {
    BuildLevel();
    Hold({0, 1}, 10);
    player->On_JoystickMoveEnd();
    Frames(2);
    // Vertical velocity is left out, so the check concerns the run alone.
    EXPECT_NEAR(glm::length(glm::vec2(mover->velocity().x, mover->velocity().z)), 0.0f, 1e-3f);
    EXPECT_EQ(cameraFollow->curr_focus, CameraFollowScript::focus::middle);
    EXPECT_FALSE(anim->GetBool("walk"));
}

// Eight sectors of 45° are centred on the axes and diagonals, so top ends at 22.5° and the cases
// at 22.4° and 22.6° fall on either side.
struct FocusCase {
    glm::vec2 stick;
    CameraFollowScript::focus focus;
};

class StickFocus : public PlayerWorld, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(StickFocus, TheCameraLooksAheadTowardsTheStick) {
    BuildLevel();
    // No frame is stepped, so the focus has to change within this call.
    player->On_JoystickMove(GetParam().stick);
    EXPECT_EQ(cameraFollow->curr_focus, GetParam().focus);
}

using F = CameraFollowScript::focus;
// Both sides of a sector bound; 180° and -180° are both "down".
INSTANTIATE_TEST_SUITE_P(
    Sectors, StickFocus,
    ::testing::Values(
        FocusCase{{0, 1}, F::top},
        FocusCase{{std::sin(glm::radians(22.4f)), std::cos(glm::radians(22.4f))}, F::top},
        FocusCase{{std::sin(glm::radians(22.6f)), std::cos(glm::radians(22.6f))}, F::top_right},
        FocusCase{{1, 1}, F::top_right}, FocusCase{{1, 0}, F::right},
        FocusCase{{1, -1}, F::down_right}, FocusCase{{0, -1}, F::down},
        FocusCase{{-0.0001f, -1}, F::down}, FocusCase{{-1, -1}, F::down_left},
        FocusCase{{-1, 0}, F::left}, FocusCase{{-1, 1}, F::top_left}));

TEST_F(Movement, JumpDoubleJumpAndAThirdPressIgnored) {
    BuildLevel();
    Press();
    EXPECT_EQ(player->countJump, 1);
    EXPECT_EQ(missions->jumps, 1);
    // The launch speed of 10 has already lost one frame of gravity: 10 - 60 × 0.02 = 8.8.
    EXPECT_NEAR(player->moveDirection.y, 10.0f - 60.0f * 0.02f, 1e-4f);
    EXPECT_TRUE(player->particlesStartJump->isPlaying());
    EXPECT_FALSE(player->double_jump_particles->isPlaying());
    // Eight frames take 8 × 1.2 = 9.6 off 8.8, so the character is just past the top at about -0.8
    // and still in the air, as the second press needs.
    Frames(8);
    ASSERT_FALSE(mover->isGrounded());

    Press();
    EXPECT_EQ(player->countJump, 2);
    EXPECT_EQ(missions->jumps, 2);
    // The second jump replaces the vertical speed. Added to the fall it would give about -0.8 + 10
    // - 1.2 = 8.0 instead of 8.8.
    EXPECT_NEAR(player->moveDirection.y, 10.0f - 60.0f * 0.02f, 1e-4f);
    EXPECT_TRUE(player->double_jump_particles->isPlaying());
    // The blend into the state may be under way or finished by now, so both names are accepted.
    EXPECT_TRUE(anim->nextStateName() == "Double_Jump" ||
                anim->currentStateName() == "Double_Jump");
    Frames(3);

    float before = player->moveDirection.y;
    Press();
    EXPECT_EQ(player->countJump, 2);
    EXPECT_EQ(missions->jumps, 2);
    // An ignored press costs the usual 1.2 of gravity and nothing else: about 5.2 before, 4.0
    // after.
    EXPECT_NEAR(player->moveDirection.y, before - 60.0f * 0.02f, 1e-4f);
    EXPECT_FALSE(player->jump);

    // UntilGrounded returns its limit when no landing was seen, so a smaller result proves the
    // landing.
    ASSERT_LT(UntilGrounded(), 200);
    Frames(1);
    EXPECT_EQ(player->countJump, 0);
    EXPECT_FALSE(player->double_jump);
    // Stopped by hand, so that if it plays after the next press, that press must have started it.
    player->double_jump_particles->Stop(true);
    Press();
    EXPECT_EQ(player->countJump, 1);
    // The mission counts the jumps of the whole life, not of one flight.
    EXPECT_EQ(missions->jumps, 3);
    EXPECT_FALSE(player->double_jump_particles->isPlaying());
}

TEST_F(Movement, AJumpPressLiftsTheRunMagnitudeToThree) {
    BuildLevel();
    Press();
    // A press from standing, without the stick, leaves 3.0. That is under the 3.5 that decides
    // about air control in the next test.
    EXPECT_FLOAT_EQ(player->save_magnitude, 3.0f);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
}

TEST_F(Movement, AirControlDropsToFortyTwoPercentAndStaysLatched) {
    BuildLevel();
    Press();
    Frames(2);
    Hold({1, 0}, 1);
    EXPECT_TRUE(player->tempMagnitude);
    // The full stick would give 10, and 42 percent of that is 4.2.
    EXPECT_FLOAT_EQ(player->save_magnitude, 4.2f);
    // Above 3.5 now, but latched until the stick is used on the ground.
    Hold({1, 0}, 3);
    EXPECT_FLOAT_EQ(player->save_magnitude, 4.2f);
    UntilGrounded();
    // Stick input on the ground clears the latch, so the full magnitude returns.
    Hold({1, 0}, 2);
    EXPECT_FALSE(player->tempMagnitude);
    EXPECT_FLOAT_EQ(player->save_magnitude, 10.0f);
}

TEST_F(Movement, ARunningJumpKeepsFullAirControl) {
    BuildLevel();
    // Running first brings the magnitude to 10 before the press, so the air control latch is not
    // set.
    Hold({1, 0}, 10);
    Press();
    Hold({1, 0}, 5);
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_FALSE(player->tempMagnitude);
    EXPECT_FLOAT_EQ(player->save_magnitude, 10.0f);
    EXPECT_NEAR(mover->velocity().x, 11.0f, 1e-3f);
}

TEST_F(Movement, TheDeadBodySinksAtTenGravitiesAndIgnoresTheStick) {
    BuildLevel({0, 40, 0}, /*withFloor=*/false);
    player->hit(true, "KillBox");
    ASSERT_TRUE(player->dead);
    for (int i = 0; i < 3; ++i) {
        // Positions are read afresh before each frame, so an equal step every time shows that the
        // fall does not accelerate.
        float y = position().y;
        float x = position().x;
        Hold({1, 0}, 1);
        // 10 × 60 × 0.02² per frame, the same every frame.
        EXPECT_NEAR(position().y - y, -0.24f, 1e-4f);
        EXPECT_FLOAT_EQ(position().x, x);
    }
    // The angle still follows the stick; while dead, it is the movement that is cut off.
    EXPECT_FLOAT_EQ(player->angle, 90.0f);
}

TEST_F(Movement, WithNitroTheButtonIsAThrottleAndNeverJumps) {
    BuildLevel();
    levelData->GetBonus(2);
    player->nitroSpeed = 2.5f;
    Press();
    Frames(2);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_EQ(player->countJump, 0);
    EXPECT_TRUE(player->nitroActivated);
    EXPECT_TRUE(player->move_nitro->emissionEnabled);
    EXPECT_TRUE(nitro->useNitro);
    // Releasing the button must switch off all three signs of nitro at once, without a frame.
    player->On_ButtonUp();
    EXPECT_FALSE(player->nitroActivated);
    EXPECT_FALSE(player->move_nitro->emissionEnabled);
    EXPECT_FALSE(nitro->useNitro);
}

TEST_F(Movement, AirborneNitroMovesTwoAndAHalfTimesAsFarWithoutSpeedingUp) {
    BuildLevel();
    player->nitroSpeed = 2.5f;
    Hold({1, 0}, 10);
    Press();
    Hold({1, 0}, 2);
    player->On_JoystickMoveEnd();
    // The bonus is granted in mid-air on purpose: with nitro held, the earlier press would have
    // been a throttle and not a jump.
    levelData->GetBonus(2);
    player->On_ButtonDown();
    float vx = player->moveDirection.x;
    for (int i = 0; i < 3; ++i) {
        runtime.Step(kFrame);
        // The factor applies to the movement and must not flow back into moveDirection. Otherwise
        // it would compound, a speed of 11 becoming 27.5 and then 68.75.
        EXPECT_FLOAT_EQ(player->moveDirection.x, vx);
        EXPECT_NEAR(mover->velocity().x, 2.5f * vx, 1e-3f);
    }
}

TEST_F(Movement, JumpSoundsNeverRepeatTwiceInARow) {
    BuildLevel();
    std::vector<engine::AudioSource*> sounds;
    for (int i = 0; i < 5; ++i) {
        auto* source = engine::GameObject::Create("jump_sound", &player->gameObject())
                           ->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        sounds.push_back(source);
        player->randomClip.emplace_back(source);
    }
    std::vector<int> drawn;
    for (int i = 0; i < 60; ++i) {
        player->jump_on_enemy();
        Frames(1);
        drawn.push_back(player->lastClip);
    }
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_NE(drawn[i], drawn[i - 1]) << "at bounce " << i;
    }
    // Each of the five clips must turn up. If the draws are even among the other four, missing a
    // given clip in 60 bounces has a chance of a few in a hundred million.
    for (int clip = 0; clip < 5; ++clip) {
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), clip), drawn.end()) << clip;
    }
}

TEST_F(Movement, ABounceLaunchesAtJumpSpeed) {
    BuildLevel();
    player->jump_on_enemy();
    Frames(1);
    // Gravity is read from the player, so the check holds whichever value is in force during the
    // bounce.
    EXPECT_NEAR(player->moveDirection.y, 10.0f - player->gravity * 0.02f, 1e-4f);
    EXPECT_FALSE(player->jump_on);
}

struct StripCase {
    // Selects a stick of 0.1 instead of 1.0. After a walk the speed falls back to 1.1; after a run
    // it keeps a tenth more, 1.1 × 1.1 = 1.21.
    bool lightDeflection;  // a walk clears the boost flag during the strip
    float speedAfter;
};

class SpeedStrip : public PlayerWorld, public ::testing::WithParamInterface<StripCase> {};

TEST_P(SpeedStrip, DoublesTheSpeedForSixTenthsOfASecond) {
    BuildLevel();
    player->BoostGroundSpeed();
    EXPECT_FLOAT_EQ(player->speed, 2.2f);
    EXPECT_TRUE(speedStreaks->isPlaying());
    // 35 frames are 0.7 s, enough to outlast the 0.6 s boost.
    Hold({0, GetParam().lightDeflection ? 0.1f : 1.0f}, 35);
    EXPECT_FALSE(player->yellowBoost);
    EXPECT_FLOAT_EQ(player->speed, GetParam().speedAfter);
}

INSTANTIATE_TEST_SUITE_P(Flag, SpeedStrip,
                         ::testing::Values(StripCase{false, 1.1f * 1.1f}, StripCase{true, 1.1f}));

TEST_F(Movement, ASpeedBoostRaisesTheBaseAtTheNextRelease) {
    BuildLevel();
    player->SpeedBoost();
    // The boost is only pending here; the release below adds 0.1 to the base.
    EXPECT_FLOAT_EQ(player->speed, 1.1f);
    player->On_JoystickMoveEnd();
    EXPECT_FLOAT_EQ(player->speed, 1.2f);
}

TEST_F(Movement, TheGliderJumpsPlainlyThenGlidesWhileTheButtonIsHeld) {
    BuildLevel();
    levelData->GetBonus(0);
    player->gliderSpeed = 2.4f;
    Press();
    // Letting go straight after the jump keeps its speed, and the next press in the air can then
    // start the glide.
    player->On_ButtonUp();
    EXPECT_NEAR(player->moveDirection.y, 10.0f - 60.0f * 0.02f, 1e-4f);
    EXPECT_EQ(player->countJump, 0);
    EXPECT_FALSE(player->particlesStartJump->isPlaying());
    Frames(5);

    player->On_ButtonDown();
    Hold({0, 1}, 1);
    EXPECT_TRUE(player->isFlying);
    EXPECT_FLOAT_EQ(player->gravity, 3.0f);
    EXPECT_TRUE(planeurModel->activeSelf());
    EXPECT_TRUE(glider->useGlider);
    // The jump began from standing, yet the glide uses the full magnitude of 10 and not the
    // reduced 4.2.
    Hold({0, 1}, 2);
    // Glide speed: base × glider factor × the full magnitude.
    EXPECT_NEAR(mover->velocity().z, 1.1f * 2.4f * 10.0f, 1e-3f);

    player->On_ButtonUp();
    EXPECT_FALSE(player->isFlying);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
    EXPECT_FALSE(glider->useGlider);
}

TEST_F(Movement, LandingEndsTheGlide) {
    BuildLevel();
    levelData->GetBonus(0);
    Press();
    Frames(3);
    Press();
    ASSERT_TRUE(player->isFlying);
    ASSERT_TRUE(glider->useGlider);
    // Under the gliding gravity of 3 the descent is slow, hence the longer limit of 400 frames, or
    // 8 s. The button stays down throughout, so the landing itself must end the glide.
    ASSERT_LT(UntilGrounded(400), 400);
    Frames(1);
    EXPECT_FALSE(player->isFlying);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
    EXPECT_FALSE(glider->useGlider);
}

TEST_F(Movement, AGroundPoundLandingBlastsAroundAndBreaksTheCrateBelow) {
    // The character stands on a crate; another sits within the blast, a third beyond it.
    auto* crateBelow =
        Box("CrateBelow", {0, 0.25f, 0}, {1, 0.5f, 1}, {}, 18)->AddComponent<BoxScript>();
    auto* crateBeside =
        Box("CrateBeside", {1.6f, 0.25f, 0}, {1, 0.5f, 1}, {}, 18)->AddComponent<BoxScript>();
    auto* crateFar =
        Box("CrateFar", {4.6f, 0.25f, 0}, {1, 0.5f, 1}, {}, 18)->AddComponent<BoxScript>();
    // The crates are 0.5 high with their centres at 0.25, so feet at 0.5 stand on the top of the
    // first one.
    BuildLevel({0, 0.5f, 0});
    levelData->grounder = true;
    grounder->GetGrounder();
    Press();
    Frames(6);
    Press();
    EXPECT_TRUE(player->activeGrounder);
    EXPECT_FLOAT_EQ(player->gravity, 550.0f);
    EXPECT_EQ(grounder->currUse, 1);
    // The press starts the dive and counts the use; crates break at the landing.
    EXPECT_FALSE(crateBeside->broken);
    ASSERT_LT(UntilGrounded(), 200);
    Frames(1);
    EXPECT_FALSE(player->activeGrounder);
    EXPECT_TRUE(crateBelow->broken);
    EXPECT_TRUE(crateBeside->broken);
    // The crates' near faces are 1.1 and 4.1 from the landing point, so the reach of the blast
    // must end between them.
    EXPECT_FALSE(crateFar->broken);
}

TEST_F(Movement, APlainLandingBreaksNoCrate) {
    auto* crate = Box("Crate", {0, 0.25f, 0}, {1, 0.5f, 1}, {}, 18)->AddComponent<BoxScript>();
    BuildLevel({0, 0.5f, 0});
    Press();
    ASSERT_LT(UntilGrounded(), 200);
    Frames(2);
    EXPECT_FALSE(crate->broken);
}

TEST_F(Movement, ACannonRideSuspendsInputAndMovementUntilItEnds) {
    BuildLevel();
    engine::GameObject* platform = engine::GameObject::Create("CanonPlatform");
    player->ForceJump({0, 5, 0}, platform);
    EXPECT_TRUE(cameraFollow->perfectFollow);
    EXPECT_EQ(player->transform().parent(), &platform->transform());
    Hold({1, 0}, 5);
    Press();
    // A stick to the right would normally turn the angle to 90, so 0 shows that the input was
    // dropped.
    EXPECT_FLOAT_EQ(player->angle, 0.0f);
    EXPECT_NEAR(position().y, 5.0f, 1e-5f);
    // The platform's animation carries the body.
    platform->transform().SetPosition({3, 0, 0});
    EXPECT_NEAR(position().x, 3.0f, 1e-5f);

    player->StopForceJump();
    EXPECT_FALSE(cameraFollow->perfectFollow);
    EXPECT_FALSE(canonStreaks->isPlaying());
    // Ending the ride gives control back but leaves the character on the platform; the next press
    // detaches it.
    EXPECT_EQ(player->transform().parent(), &platform->transform());
    Press();
    EXPECT_EQ(player->transform().parent(), nullptr);
}

TEST_F(Movement, ATeleportPlacesBodyAndCameraAndStopsTheRun) {
    BuildLevel();
    Hold({0, 1}, 5);
    player->ForceTeleport({20, 1.2f, 20}, {20, 10, 9});
    EXPECT_FLOAT_EQ(player->save_magnitude, 0.0f);
    EXPECT_EQ(player->moveDirection, glm::vec3(0.0f));
    // No frame has run since the teleport, so the position can be compared exactly, before gravity
    // moves the body.
    EXPECT_EQ(position(), glm::vec3(20, 1.2f, 20));
    EXPECT_EQ(cameraFollow->transform().position(), glm::vec3(20, 10, 9));
    EXPECT_TRUE(cameraFollow->tempStatic);
}

}  // namespace
}  // namespace game::test
