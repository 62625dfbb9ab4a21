#pragma once

namespace engine {

// A wall-clock date and time in some zone, to the second: what a calendar and a clock show.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace engine
