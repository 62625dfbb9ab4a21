#pragma once

#include "engine/platform/Instant.h"
#include "engine/platform/LocalDateTime.h"

namespace game {

// "Now" for the daily rewards: the trusted clock, read in the device's zone, so that moving the
// device's date gains nothing. Local midnight is NextMidnight's.
class DailyClock {
public:
    static engine::Instant Now();
    // The trusted instant as the device's local date and time.
    static engine::LocalDateTime LocalNow();
    // 0 Sunday, 1 Monday ... 6 Saturday.
    static int Weekday(const engine::LocalDateTime& date);

    static constexpr int kSunday = 0;
    static constexpr int kMonday = 1;
};

}  // namespace game
