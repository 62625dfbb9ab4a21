#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class GhostRun;

// The bytes of a recorded run, the same in the saved state and in an exported file: a magic
// and a format version, the run delta-coded (positions in millimetres, headings in tenths of a
// degree, times in milliseconds) in variable-length integers, and a check over all of it.
class GhostCodec {
public:
    // Larger inputs are refused before they are read.
    static constexpr std::size_t kMaxBytes = 1u << 20;
    // Half an hour of poses at the sample rate.
    static constexpr std::size_t kMaxPoses = 36000;
    static constexpr std::size_t kMaxEvents = 4096;
    static constexpr int kFormatVersion = 1;

    static std::string Encode(const GhostRun& run);

    // The run, or nothing with `error` saying why: not a run, a newer format, damaged or
    // edited, cut short, too large, or values no recording makes.
    static std::optional<GhostRun> Decode(std::string_view bytes, std::string& error);
};

}  // namespace game
