/*
 * Checks that the shared device and trusted clocks read real time by default and can each be
 * replaced by a clock the test controls. An override is set as a pointer to a clock on the test's
 * stack, so it has to be cleared again, which brings the default back.
 */
#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/ManualTrustedClock.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::Utc;

class ClocksTest : public ::testing::Test {
protected:
    void TearDown() override {
        Clocks::SetDevice(nullptr);
        Clocks::SetTrusted(nullptr);
    }
};

TEST_F(ClocksTest, DefaultsAreTheSystemsClocks) {
    auto before = std::chrono::system_clock::now();
    Instant device = Clocks::Device().Now();
    Instant trusted = Clocks::Trusted().Now();
    auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, device);
    EXPECT_LE(device, after);
    // Sampled at first use plus steady time, so it can only drift from the system clock by the
    // little that the two clocks disagree on.
    EXPECT_LT(trusted - before, 1s);
    EXPECT_LT(after - trusted, 1s);
}

TEST_F(ClocksTest, SetClocksAreUsedUntilCleared) {
    ManualDeviceClock device(Utc(2026, 3, 29), "Asia/Tokyo");
    ManualTrustedClock trusted(Utc(2020, 1, 1));
    Clocks::SetDevice(&device);
    Clocks::SetTrusted(&trusted);
    EXPECT_EQ(&Clocks::Device(), &device);
    // Midnight UTC is 09:00 in Tokyo, nine hours ahead.
    EXPECT_EQ(Clocks::Device().LocalNow(), (LocalDateTime{2026, 3, 29, 9, 0, 0}));
    trusted.Advance(24h);
    EXPECT_EQ(test::Iso(Clocks::Trusted().Now()), test::Iso(Utc(2020, 1, 2)));

    Clocks::SetDevice(nullptr);
    Clocks::SetTrusted(nullptr);
    EXPECT_NE(&Clocks::Device(), &device);
    EXPECT_GT(Clocks::Device().Now(), Utc(2024, 1, 1));
    // The override stood at 2 January 2020, so a time past 2024 cannot come from it.
    EXPECT_GT(Clocks::Trusted().Now(), Utc(2024, 1, 1));
}

}  // namespace
}  // namespace engine
