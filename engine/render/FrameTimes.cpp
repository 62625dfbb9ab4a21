#include "engine/render/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace engine {

double FrameTimes::Percentile(double p) const {
    if (samples_.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    double clamped = std::clamp(p, 0.0, 100.0);
    // Nearest rank: the smallest sample with at least p percent of samples at or below it.
    size_t rank =
        static_cast<size_t>(std::ceil(clamped / 100.0 * static_cast<double>(sorted.size())));
    return sorted[rank == 0 ? 0 : rank - 1];
}

}  // namespace engine
