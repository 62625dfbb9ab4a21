#pragma once

#include <vector>

namespace music {

struct Score;

// Synthesizes a score into stereo samples: drums, bass, chord pad and lead on the grid of its
// sections, ambience layers under them, the tail that rings past the end folded back onto the
// start so a loop has no seam, and the whole scaled to the score's peak.
class Renderer {
public:
    static constexpr int kRate = 44100;

    // Interleaved left, right; -1..1.
    static std::vector<float> Render(const Score& score);
};

}  // namespace music
