#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Frame durations in milliseconds, summarised by percentiles for profiles.
class FrameTimes {
public:
    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    bool empty() const { return samples_.empty(); }
    size_t count() const { return samples_.size(); }
    // The p-th percentile (0..100) by the nearest-rank method; 0 when empty.
    double Percentile(double p) const;
    double Median() const { return Percentile(50.0); }

private:
    std::vector<double> samples_;
};

}  // namespace engine
