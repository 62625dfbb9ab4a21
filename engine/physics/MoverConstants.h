#pragma once

// Tuning of the capsule mover's solver, in one place. Lengths are metres.
namespace engine::mover {

// Slide passes per Move: each hit uses one; corners and seams rarely need more than three.
inline constexpr int kMaxSlidePasses = 8;
// Distance kept off each surface hit, so the next sweep does not start touching it.
inline constexpr float kBackoff = 0.002f;
// Motion left over below this length is dropped (no more passes for nothing).
inline constexpr float kMinRemaining = 1e-5f;
// How far below the skin the ground sweep reaches: within it the mover counts as grounded.
inline constexpr float kGroundProbe = 0.05f;
// A normal whose y lies beyond this decides "below" or "above" rather than "sides".
inline constexpr float kFlagNormalY = 0.01f;
// Normal components this close to 0 or 1 are snapped, so a flat floor reads exactly (0, 1, 0).
inline constexpr float kNormalSnap = 1e-4f;
// Depenetration: passes, and overlaps shallower than this are left alone.
inline constexpr int kDepenetrationPasses = 4;
inline constexpr float kPenetrationSlop = 0.001f;
// A step up must lift and advance at least this much, and land at least this much higher,
// or the plain slide is kept.
inline constexpr float kMinStepRise = 0.005f;
inline constexpr float kMinStepAdvance = 0.001f;
// Horizontal motion below this does not try a step.
inline constexpr float kMinStepMove = 1e-4f;
// Landing on an edge: the top face is checked this far past the contact, from this high.
inline constexpr float kEdgeProbeInset = 0.02f;
inline constexpr float kEdgeProbeHeight = 0.05f;
// A fall on steep surfaces that made less than this share of its drop was held up by them.
inline constexpr float kBlockedFall = 0.25f;
// Contacts reported to OnControllerColliderHit per Move (one per collider touched).
inline constexpr int kMaxContacts = 16;

}  // namespace engine::mover
