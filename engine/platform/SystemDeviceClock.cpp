/*
 * Reads the system clock on each call but the time zone only once, at construction.
 */
#include "engine/platform/SystemDeviceClock.h"

namespace engine {

SystemDeviceClock::SystemDeviceClock() : zone_(TimeZoneRules::System()) {}

Instant SystemDeviceClock::Now() const {
    return std::chrono::system_clock::now();
}

}  // namespace engine
