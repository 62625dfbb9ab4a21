#pragma once

#include "engine/core/Log.h"
#include "engine/platform/Instant.h"
#include "engine/platform/LocalDateTime.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// Lets GoogleTest print local fields readably when a comparison fails.
inline void PrintTo(const LocalDateTime& t, std::ostream* out) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    *out << text;
}

}  // namespace engine

namespace engine::test {

// An instant given as UTC calendar fields, as the test tables write them.
inline Instant Utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                   int second = 0) {
    std::chrono::sys_days date =
        std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    return Instant(date + std::chrono::hours{hour} + std::chrono::minutes{minute} +
                   std::chrono::seconds{second});
}

// An instant as readable UTC text, for comparisons whose failures a person must read.
inline std::string Iso(Instant at) {
    auto secondsPart = std::chrono::floor<std::chrono::seconds>(at);
    auto date = std::chrono::floor<std::chrono::days>(secondsPart);
    std::chrono::year_month_day ymd(date);
    std::chrono::hh_mm_ss<std::chrono::seconds> time(secondsPart - date);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    std::string result = text;
    auto fraction = std::chrono::duration_cast<std::chrono::nanoseconds>(at - secondsPart).count();
    if (fraction != 0) {
        result += "+" + std::to_string(fraction) + "ns";
    }
    return result + "Z";
}

}  // namespace engine::test
