/*
 * Checks the device clock that follows the system and the one that tests move by hand, above all
 * how a UTC instant becomes local time. The zone names and their summer time rules must be
 * available on the machine for these to pass.
 */
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/SystemDeviceClock.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using std::chrono::hours;
using test::Utc;

TEST(SystemDeviceClockTest, UsesTheZoneInTz) {
    struct Case {
        const char* tz;
        const char* id;
        Instant winter;
        hours winterOffset;
        hours summerOffset;
    };
    // The last case has the leading colon that TZ allows; the zone's id comes out without it.
    const Case cases[] = {
        {"Asia/Tokyo", "Asia/Tokyo", Utc(2026, 1, 15), hours{9}, hours{9}},
        {"America/New_York", "America/New_York", Utc(2026, 1, 15), hours{-5}, hours{-4}},
        {":Europe/Paris", "Europe/Paris", Utc(2026, 1, 15), hours{1}, hours{2}},
    };
    for (const Case& c : cases) {
        test::ScopedEnvironment tz("TZ", c.tz);
        // Made after TZ is set, so that it picks up this case's zone.
        SystemDeviceClock clock;
        EXPECT_EQ(clock.Zone().Id(), c.id);
        EXPECT_EQ(clock.UtcOffset(c.winter), c.winterOffset) << c.tz;
        // 181 days after 15 January is 15 July, well inside summer time in New York and Paris;
        // Tokyo keeps the same offset all year.
        EXPECT_EQ(clock.UtcOffset(c.winter + hours{24 * 181}), c.summerOffset) << c.tz;
    }
}

TEST(SystemDeviceClockTest, NowIsTheSystemsTime) {
    SystemDeviceClock clock;
    auto before = std::chrono::system_clock::now();
    Instant now = clock.Now();
    auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(ManualDeviceClockTest, MovesOnlyWhenToldAndShowsItsZonesLocalTime) {
    ManualDeviceClock clock(Utc(2026, 3, 28, 23, 30), "Europe/Paris");
    EXPECT_EQ(test::Iso(clock.Now()), test::Iso(Utc(2026, 3, 28, 23, 30)));
    // Paris is still at UTC+1, so 23:30 becomes 00:30 on the next day.
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2026, 3, 29, 0, 30, 0}));

    clock.Advance(hours{2});  // across the change to summer time
    // It is now 01:30 UTC, past the change at 01:00 UTC. The offset is two hours, so the local
    // time has moved by three hours while two went by.
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2026, 3, 29, 3, 30, 0}));
    EXPECT_EQ(clock.UtcOffset(clock.Now()), hours{2});

    clock.Set(Utc(2025, 12, 24, 18));  // the player sets the date back
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2025, 12, 24, 19, 0, 0}));

    clock.SetZone("America/New_York");  // ... or travels
    EXPECT_EQ(test::Iso(clock.Now()), test::Iso(Utc(2025, 12, 24, 18)));
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2025, 12, 24, 13, 0, 0}));
    // Midnight in New York at UTC-5 is 05:00 UTC.
    EXPECT_EQ(test::Iso(clock.FromLocal({2025, 12, 25, 0, 0, 0})), test::Iso(Utc(2025, 12, 25, 5)));
}

}  // namespace
}  // namespace engine
