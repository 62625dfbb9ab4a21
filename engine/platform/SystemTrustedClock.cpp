/*
 * Adds the monotonic time elapsed since construction to a single reading of the device clock, so
 * later date changes do not shift the result.
 */
#include "engine/platform/SystemTrustedClock.h"

namespace engine {
namespace {

std::chrono::nanoseconds SteadyNow() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace

// Members initialise in declaration order, so monotonic_ must stay declared before
// monotonicStart_, which calls it.
SystemTrustedClock::SystemTrustedClock(const DeviceClock& device, Monotonic monotonic)
    : monotonic_(monotonic ? std::move(monotonic) : Monotonic(SteadyNow)),
      start_(device.Now()),
      monotonicStart_(monotonic_()) {}

Instant SystemTrustedClock::Now() const {
    return start_ + std::chrono::duration_cast<Instant::duration>(monotonic_() - monotonicStart_);
}

}  // namespace engine
