#pragma once

#include "engine/platform/Instant.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/platform/TimeZoneRules.h"

#include <chrono>

namespace engine {

// The device's own clock and time zone, as the player set them: it jumps when they change the
// date. Game code reaches it through Clocks::Device().
class DeviceClock {
public:
    virtual ~DeviceClock() = default;

    virtual Instant Now() const = 0;
    virtual const TimeZoneRules& Zone() const = 0;

    // Local time minus UTC at that instant, in the device's zone.
    std::chrono::seconds UtcOffset(Instant at) const { return Zone().OffsetAt(at); }
    LocalDateTime ToLocal(Instant at) const { return Zone().ToLocal(at); }
    Instant FromLocal(const LocalDateTime& local) const { return Zone().FromLocal(local); }
    LocalDateTime LocalNow() const { return ToLocal(Now()); }
};

}  // namespace engine
