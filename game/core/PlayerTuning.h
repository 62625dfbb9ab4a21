#pragma once

// Tuning of the player character, in one place. Speeds are units/s, accelerations units/s²,
// angles degrees, times seconds of game time.
namespace game::player {

// Gravity levels.
inline constexpr float kGravityNormal = 60.0f;
inline constexpr float kGravityGlide = 3.0f;
inline constexpr float kGravityPound = 550.0f;
inline constexpr float kGravityWall = 5.0f;
inline constexpr float kGravityCeiling = 150.0f;

// Base speed factors.
inline constexpr float kSpeedLevelStart = 1.1f;
inline constexpr float kSpeedBoosted = 1.2f;
inline constexpr float kSpeedAfterDeath = 0.9f;
// While the boost flag is set (ResetSpeed and the glide).
inline constexpr float kBoostFactor = 1.23f;
// The speed strip: its first moments, then while the flag stays set.
inline constexpr float kStripFactor = 2.0f;
inline constexpr float kStripAfterFactor = 1.1f;
inline constexpr double kStripDuration = 0.6;

// Joystick: a deflection of length m runs when 10·m reaches this, else walks at 20·m.
inline constexpr float kRunThreshold = 1.5f;
inline constexpr float kRunMagnitude = 10.0f;
inline constexpr float kWalkScale = 20.0f;
// Running dust shows from this run magnitude on.
inline constexpr float kDustMagnitude = 9.0f;
// In the air a jump taken faster than this keeps full control; otherwise control drops to
// kAirControl of the deflection, latched until the stick is used on the ground again.
inline constexpr float kAirControlKeep = 3.5f;
inline constexpr float kAirControl = 0.42f;
// A jump press lifts the run magnitude to at least this.
inline constexpr float kMinJumpMagnitude = 3.0f;
// "speedWalk" animation parameter per unit of run magnitude.
inline constexpr float kSpeedWalkScale = 0.2f * 0.5f;
// The glide flies at full magnitude.
inline constexpr float kGlideMagnitude = 10.0f;

// Jumps: air jumps allowed since the last grounded step, and the wall jump's push and lock.
inline constexpr int kMaxJumps = 2;
inline constexpr float kWallPushFactor = 0.5f;
inline constexpr double kWallJumpLock = 1.0;

// Slopes: launch and push down a slide slope, along its normal n.
inline constexpr float kSlidePush = 15.0f;
inline constexpr float kSlideJumpUp = 19.5f;
inline constexpr float kSlideDown = 30.0f;
// The ground probe's ray, and the steepest normal-to-down angle that slides (43° of slope).
inline constexpr float kProbeLength = 2.0f;
inline constexpr float kSlideMaxAngleToDown = 137.0f;
// The wall check's ray, along the facing.
inline constexpr float kWallProbeLength = 1.0f;

// A dead body sinks at 10 × gravity.
inline constexpr float kSinkFactor = 10.0f;

// The shielded hit's blink: half-period, and how many blinks in all.
inline constexpr double kBlinkHalf = 0.1;
inline constexpr int kBlinkLastCount = 7;
// A revive shows the character again this long after putting it back.
inline constexpr double kRezShowDelay = 0.1;

// Cross-fades.
inline constexpr float kFadeGliderIdle = 0.3f;
inline constexpr float kFadeBeatWing = 0.05f;
inline constexpr float kFadeDoubleJump = 0.3f;

inline constexpr int kJumpSoundCount = 5;

}  // namespace game::player
