#include "game/progress/NextMidnight.h"

#include "engine/platform/Clocks.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/TrustedClock.h"

#include <chrono>

namespace game {

engine::Instant NextMidnight::Now() {
    return After(engine::Clocks::Trusted().Now(), engine::Clocks::Device().LocalNow());
}

engine::Instant NextMidnight::After(engine::Instant trustedNow,
                                    const engine::LocalDateTime& device) {
    // Only the time of day is taken from the device, so a moved date cannot bring the next
    // renewal closer; a moved clock can, by less than a day.
    const auto left = std::chrono::hours(23 - device.hour) +
                      std::chrono::minutes(59 - device.minute) +
                      std::chrono::seconds(60 - device.second);
    return trustedNow + left;
}

}  // namespace game
