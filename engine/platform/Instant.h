#pragma once

#include <chrono>

namespace engine {

// One moment in time, in UTC: the system clock's time point (Unix time, no leap seconds;
// nanoseconds with our toolchain). Every clock of the platform speaks in it; local time exists
// only as LocalDateTime fields.
using Instant = std::chrono::system_clock::time_point;

}  // namespace engine
