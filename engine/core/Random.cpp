/*
 * Draws every random number from one process-wide PCG32 generator, so all callers advance the same
 * sequence. An extra or missing draw anywhere shifts every later result.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t increment = 0xda3e39cb94b95bdbULL;

    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        uint32_t shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rotation = static_cast<uint32_t>(old >> 59u);
        // Masking keeps the left shift at 0 when rotation is 0; a shift by 32 would be undefined.
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    void Seed(uint64_t seed) {
        state = 0;
        // The increment must be odd for the generator to run through its full period.
        increment = (seed << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};

Pcg32& Generator() {
    static Pcg32 generator;
    return generator;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Generator().Seed(seed);
}

uint32_t Random::NextUInt() {
    return Generator().Next();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint32_t threshold = (0u - span) % span;
    // For span 6 the threshold is 4: draws 0 to 3 are repeated, leaving a count of values
    // divisible by 6.
    uint32_t r;
    do {
        r = NextUInt();
    } while (r < threshold);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value() {
    return static_cast<float>(NextUInt() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine
