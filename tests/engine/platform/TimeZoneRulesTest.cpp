/*
 * Checks conversions between instants and local calendar fields against tables of known answers.
 * OffsetAt, ToLocal and FromLocal each have a table, with rows close to clock changes, and a sweep
 * through 2026 then confirms that FromLocal undoes ToLocal. The remaining tests cover an unknown
 * zone name and assignment between zones. Expected instants are written in UTC, so no expected
 * value depends on the machine's own zone.
 */
#include "engine/platform/TimeZoneRules.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using test::Utc;

struct OffsetCase {
    const char* zone;
    Instant at;
    seconds offset;
};

// Each daylight-saving change is pinned on both sides of its exact instant.
const OffsetCase kOffsetCases[] = {
    {"Europe/Paris", Utc(2026, 1, 15, 12), hours{1}},
    {"Europe/Paris", Utc(2026, 3, 29, 0, 59, 59), hours{1}},
    {"Europe/Paris", Utc(2026, 3, 29, 1, 0, 0), hours{2}},
    {"Europe/Paris", Utc(2026, 10, 25, 0, 59, 59), hours{2}},
    {"Europe/Paris", Utc(2026, 10, 25, 1, 0, 0), hours{1}},
    {"America/New_York", Utc(2026, 3, 8, 6, 59, 59), hours{-5}},
    {"America/New_York", Utc(2026, 3, 8, 7, 0, 0), hours{-4}},
    {"America/New_York", Utc(2026, 11, 1, 5, 59, 59), hours{-4}},
    {"America/New_York", Utc(2026, 11, 1, 6, 0, 0), hours{-5}},
    {"Asia/Tokyo", Utc(2026, 1, 15), hours{9}},
    {"Asia/Tokyo", Utc(2026, 7, 15), hours{9}},
    {"Australia/Sydney", Utc(2026, 1, 15), hours{11}},  // summer in January
    {"Australia/Sydney", Utc(2026, 7, 15), hours{10}},
    {"Asia/Kolkata", Utc(2026, 7, 15), hours{5} + minutes{30}},
    {"Asia/Kathmandu", Utc(2026, 7, 15), hours{5} + minutes{45}},
    {"Etc/UTC", Utc(2026, 7, 15), hours{0}},
};

TEST(TimeZoneRulesTest, OffsetsFollowEachZonesRules) {
    for (const OffsetCase& c : kOffsetCases) {
        TimeZoneRules zone(c.zone);
        // A known zone reports the very name it was built from, unlike the unknown one tested
        // further down.
        EXPECT_EQ(zone.Id(), c.zone);
        EXPECT_EQ(zone.OffsetAt(c.at), c.offset) << c.zone << " at " << test::Iso(c.at);
    }
}

struct LocalCase {
    const char* zone;
    Instant at;
    LocalDateTime local;
};

// The expected fields are the instant plus the zone's offset, with carries into day, month and
// year. For Tokyo, 15:00 on 31 December 2026 plus nine hours is midnight on 1 January 2027.
const LocalCase kLocalCases[] = {
    // The last second before Paris moves its clocks forward, and the first after.
    {"Europe/Paris", Utc(2026, 3, 29, 0, 59, 59), {2026, 3, 29, 1, 59, 59}},
    {"Europe/Paris", Utc(2026, 3, 29, 1, 0, 0), {2026, 3, 29, 3, 0, 0}},
    // 02:30 happens twice on 25 October.
    {"Europe/Paris", Utc(2026, 10, 25, 0, 30), {2026, 10, 25, 2, 30, 0}},
    {"Europe/Paris", Utc(2026, 10, 25, 1, 30), {2026, 10, 25, 2, 30, 0}},
    {"Asia/Tokyo", Utc(2026, 12, 31, 15, 0, 0), {2027, 1, 1, 0, 0, 0}},
    {"America/New_York", Utc(2026, 1, 1, 4, 59, 59), {2025, 12, 31, 23, 59, 59}},
    {"America/New_York", Utc(2028, 2, 29, 12), {2028, 2, 29, 7, 0, 0}},
    {"Etc/UTC", Utc(1970, 1, 1), {1970, 1, 1, 0, 0, 0}},
    // Before the epoch the sub-second part still rounds towards the past.
    {"Etc/UTC", Utc(1970, 1, 1) - std::chrono::milliseconds{500}, {1969, 12, 31, 23, 59, 59}},
    {"Etc/UTC", Utc(2026, 5, 1) + std::chrono::milliseconds{999}, {2026, 5, 1, 0, 0, 0}},
};

TEST(TimeZoneRulesTest, SplitsInstantsIntoLocalFields) {
    for (const LocalCase& c : kLocalCases) {
        EXPECT_EQ(TimeZoneRules(c.zone).ToLocal(c.at), c.local) << c.zone << " " << test::Iso(c.at);
    }
}

// Here `local` is the input and `at` the expected answer, the reverse of LocalCase.
struct FromLocalCase {
    const char* name;
    const char* zone;
    LocalDateTime local;
    Instant at;
};

// A skipped time uses the offset from before the change: 02:30 in Paris on 29 March minus one hour
// is 01:30 UTC. A repeated time means its first occurrence: 02:30 on 25 October minus two hours is
// 00:30 UTC. Fields out of range carry over, so month 0 of 2026 is December 2025, and 01:59:60 is
// 02:00:00.
const FromLocalCase kFromLocalCases[] = {
    {"winter", "Europe/Paris", {2026, 1, 15, 13, 0, 0}, Utc(2026, 1, 15, 12)},
    {"summer", "Europe/Paris", {2026, 7, 15, 14, 0, 0}, Utc(2026, 7, 15, 12)},
    {"skipped hour, read before the change",
     "Europe/Paris",
     {2026, 3, 29, 2, 30, 0},
     Utc(2026, 3, 29, 1, 30)},
    {"repeated hour, earlier one",
     "Europe/Paris",
     {2026, 10, 25, 2, 30, 0},
     Utc(2026, 10, 25, 0, 30)},
    {"skipped hour", "America/New_York", {2026, 3, 8, 2, 30, 0}, Utc(2026, 3, 8, 7, 30)},
    {"repeated hour", "America/New_York", {2026, 11, 1, 1, 30, 0}, Utc(2026, 11, 1, 5, 30)},
    {"midnight in Tokyo", "Asia/Tokyo", {2027, 1, 1, 0, 0, 0}, Utc(2026, 12, 31, 15)},
    {"hour 24 is the next midnight", "Europe/Paris", {2026, 1, 31, 24, 0, 0}, Utc(2026, 1, 31, 23)},
    {"day 32 of January", "Etc/UTC", {2026, 1, 32, 0, 0, 0}, Utc(2026, 2, 1)},
    {"month 13", "Etc/UTC", {2025, 13, 1, 0, 0, 0}, Utc(2026, 1, 1)},
    {"month 0", "Etc/UTC", {2026, 0, 1, 0, 0, 0}, Utc(2025, 12, 1)},
    {"minute -1", "Etc/UTC", {2026, 1, 1, 0, -1, 0}, Utc(2025, 12, 31, 23, 59)},
    {"second 60 crossing a change",
     "Europe/Paris",
     {2026, 3, 29, 1, 59, 60},
     Utc(2026, 3, 29, 1, 0)},
};

TEST(TimeZoneRulesTest, BuildsInstantsFromLocalFields) {
    for (const FromLocalCase& c : kFromLocalCases) {
        // Comparing as text makes a failure show two readable times.
        EXPECT_EQ(test::Iso(TimeZoneRules(c.zone).FromLocal(c.local)), test::Iso(c.at)) << c.name;
    }
}

TEST(TimeZoneRulesTest, LocalFieldsRoundTripAwayFromRepeatedHours) {
    const TimeZoneRules paris("Europe/Paris");
    // Every 37 minutes through 2026, which steps across both changes.
    for (Instant at = Utc(2026, 1, 1); at < Utc(2027, 1, 1); at += minutes{37}) {
        // Paris shows 02:00 to 02:59 twice that day, from 00:00 UTC and again from 01:00 UTC.
        // FromLocal picks the first, so 01:30 UTC would come back as 00:30 UTC; the second pass is
        // left out. The skipped hour in March needs no exception, since no instant maps into it.
        bool repeated = at >= Utc(2026, 10, 25, 1) && at < Utc(2026, 10, 25, 2);
        if (!repeated) {
            // The sweep takes over 14,000 steps, so it stops at the first mismatch.
            ASSERT_EQ(test::Iso(paris.FromLocal(paris.ToLocal(at))), test::Iso(at));
        }
    }
}

TEST(TimeZoneRulesTest, AnUnknownZoneIsUtcWithAWarning) {
    // The capture starts before the zone is built, so a warning from the constructor is caught
    // too.
    test::LogCapture log;
    TimeZoneRules zone("Mars/Olympus_Mons");
    EXPECT_EQ(zone.OffsetAt(Utc(2026, 7, 15)), seconds{0});
    // Id names the rules in use, not the name that was asked for; the warning carries the rejected
    // name.
    EXPECT_EQ(zone.Id(), "Etc/UTC");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Mars/Olympus_Mons"), std::string::npos);
}

TEST(TimeZoneRulesTest, CopiesAreIndependent) {
    TimeZoneRules copy("Asia/Tokyo");
    {
        TimeZoneRules paris("Europe/Paris");
        // `copy` takes Paris's rules, then `paris` is overwritten with Tokyo's and both locals are
        // destroyed. State shared between the objects would show up below as Tokyo's name or its
        // nine-hour offset.
        copy = paris;
        TimeZoneRules tokyo("Asia/Tokyo");
        paris = tokyo;
    }
    EXPECT_EQ(copy.Id(), "Europe/Paris");
    EXPECT_EQ(copy.OffsetAt(Utc(2026, 7, 15)), hours{2});
}

}  // namespace
}  // namespace engine
