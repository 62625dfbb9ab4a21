/*
 * Shows that SystemTrustedClock takes its start from the device's date and from then on moves with
 * a monotonic source alone. One test supplies that source by hand to get exact times, while the
 * other uses the default source and a short sleep.
 */
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/SystemTrustedClock.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::Utc;

TEST(SystemTrustedClockTest, IgnoresChangesOfTheDevicesDate) {
    ManualDeviceClock device(Utc(2026, 6, 1, 12), "Europe/Paris");
    std::chrono::nanoseconds monotonic = 5000s;  // any origin: only differences count
    SystemTrustedClock trusted(device, [&monotonic] { return monotonic; });
    EXPECT_EQ(test::Iso(trusted.Now()), test::Iso(Utc(2026, 6, 1, 12)));

    monotonic += 90s;
    device.Set(Utc(2026, 5, 29, 12));  // three days back
    EXPECT_EQ(test::Iso(trusted.Now()), test::Iso(Utc(2026, 6, 1, 12, 1, 30)));

    monotonic += 10s;
    device.Set(Utc(2027, 1, 1));  // and far forward
    device.SetZone("Asia/Tokyo");
    // 90 and 10 monotonic seconds make 12:01:40, whatever date and zone the device now claims.
    EXPECT_EQ(test::Iso(trusted.Now()), test::Iso(Utc(2026, 6, 1, 12, 1, 40)));
}

TEST(SystemTrustedClockTest, AdvancesWithRealTimeWhileTheDeviceClockStands) {
    ManualDeviceClock device(Utc(2026, 6, 1, 12));
    SystemTrustedClock trusted(device);
    Instant first = trusted.Now();
    std::this_thread::sleep_for(20ms);
    Instant second = trusted.Now();
    EXPECT_GE(first, Utc(2026, 6, 1, 12));
    EXPECT_GE(second - first, 20ms);
    // The upper bound is loose because a sleep may overrun on a busy machine.
    EXPECT_LT(second - first, 10s);
    EXPECT_EQ(test::Iso(device.Now()), test::Iso(Utc(2026, 6, 1, 12)));
}

}  // namespace
}  // namespace engine
