#pragma once

// The physics layers whose meaning the game's rules rely on; content puts objects on them.
namespace game {

inline constexpr int kLayerWall = 8;      // walls the character can jump from
inline constexpr int kLayerSlope = 14;    // slopes that slide
inline constexpr int kLayerCrab = 15;     // crabs
inline constexpr int kLayerBreaker = 16;  // objects that break crates they touch
inline constexpr int kLayerCrate = 18;    // crates

}  // namespace game
