/*
 * Takes the instant from one engine clock and the time zone from the device's, and works out
 * weekdays from the calendar date alone.
 */
#include "game/progress/DailyClock.h"

#include "engine/platform/Clocks.h"

#include <chrono>

namespace game {

engine::Instant DailyClock::Now() {
    return engine::Clocks::Trusted().Now();
}

engine::LocalDateTime DailyClock::LocalNow() {
    return engine::Clocks::Device().ToLocal(Now());
}

int DailyClock::Weekday(const engine::LocalDateTime& date) {
    using namespace std::chrono;
    // The variable hides the chrono type of the same name, hence the qualified day. The month must
    // be 1 to 12.
    const year_month_day day{year(date.year), month(static_cast<unsigned>(date.month)),
                             std::chrono::day(static_cast<unsigned>(date.day))};
    return static_cast<int>(weekday(sys_days(day)).c_encoding());
}

}  // namespace game
