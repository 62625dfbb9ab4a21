#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One recorded run kept beside the preferences: which level and which kind of run it is (a
// level holds one run of each kind), its time, when and on which content it was recorded, and
// the recording itself, opaque to the store.
struct StoredRun {
    int level = 0;
    std::string kind;
    std::int64_t timeMs = 0;
    // Seconds since the Unix epoch.
    std::int64_t recordedAt = 0;
    std::string contentVersion;
    std::string data;

    bool operator==(const StoredRun&) const = default;
};

}  // namespace engine
