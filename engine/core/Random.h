#pragma once

#include <cstdint>

namespace engine {

// The one seedable generator behind everything the game draws (PCG32, the same sequence on
// every platform for a given seed).
class Random {
public:
    static void InitState(uint64_t seed);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
    static uint32_t NextUInt();
};

}  // namespace engine
