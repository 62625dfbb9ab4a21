#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace music {

// Ogg Vorbis through libvorbis: a fixed stream serial and no time stamps, so the same samples
// always give the same bytes.
class OggWriter {
public:
    // Interleaved stereo samples at `rate`; quality -0.1..1 (libvorbis's VBR scale).
    static std::vector<uint8_t> Encode(std::span<const float> stereo, int rate, float quality);
};

}  // namespace music
