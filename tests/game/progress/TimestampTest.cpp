#include "game/progress/Timestamp.h"

#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace game {
namespace {

using namespace std::chrono_literals;

engine::Instant Utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    std::chrono::sys_days date =
        std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    return engine::Instant(date + std::chrono::hours{hour} + std::chrono::minutes{minute});
}

class TimestampTest : public test::GameTestFixture {
protected:
    TimestampTest() { engine::Clocks::SetDevice(&device); }

    engine::ManualDeviceClock device{Utc(2024, 6, 1), "Europe/Paris"};
};

TEST_F(TimestampTest, StoredTextIsTheBinaryDateWithLocalKind) {
    // 2024-01-01 00:00 UTC is 638396640000000000 ticks since year 1; bit 63 marks a local time,
    // so the signed text is that minus 2^63.
    Timestamp::WriteTimestamp("cardTime", Utc(2024, 1, 1));
    EXPECT_EQ(engine::PlayerPrefs::GetString("cardTime"), "-8584975396854775808");

    // Read as any decoder would: mask off the kind, count ticks from year 1.
    auto bits = static_cast<uint64_t>(std::stoll(engine::PlayerPrefs::GetString("cardTime")));
    EXPECT_EQ(bits >> 62, 2u);
    EXPECT_EQ(bits & Timestamp::kTicksMask, 638396640000000000ull);
}

TEST_F(TimestampTest, LocalTimeWrittenInOneZoneIsTheSameInstantInAnother) {
    // 10:00 in Paris in June (UTC+2) is 08:00 UTC, 04:00 in New York (UTC-4).
    engine::LocalDateTime paris{2024, 6, 1, 10, 0, 0};
    int64_t binary = Timestamp::EncodeLocal(paris, device);
    EXPECT_EQ(*Timestamp::Decode(binary, device), Utc(2024, 6, 1, 8));

    device.SetZone("America/New_York");
    EXPECT_EQ(*Timestamp::Decode(binary, device), Utc(2024, 6, 1, 8));
    EXPECT_EQ(*Timestamp::DecodeLocal(binary, device),
              (engine::LocalDateTime{2024, 6, 1, 4, 0, 0}));

    Timestamp::WriteTimestamp("lifeValue", *Timestamp::Decode(binary, device));
    device.SetZone("Asia/Tokyo");
    EXPECT_EQ(Timestamp::ReadTimestamp("lifeValue", {}), Utc(2024, 6, 1, 8));
}

TEST_F(TimestampTest, LocalTimesRoundTripAcrossADaylightSavingChange) {
    // Paris moves to summer time on 2024-03-31 at 02:00 (UTC+1 to UTC+2).
    engine::LocalDateTime beforeChange{2024, 3, 30, 12, 0, 0};
    engine::LocalDateTime afterChange{2024, 4, 1, 12, 0, 0};
    device.Set(Utc(2024, 3, 30, 9));
    int64_t winter = Timestamp::EncodeLocal(beforeChange, device);
    int64_t summer = Timestamp::EncodeLocal(afterChange, device);
    EXPECT_EQ(*Timestamp::Decode(winter, device), Utc(2024, 3, 30, 11));
    EXPECT_EQ(*Timestamp::Decode(summer, device), Utc(2024, 4, 1, 10));

    // Read back once the change has happened, each keeps its own wall time.
    device.Set(Utc(2024, 4, 2));
    EXPECT_EQ(*Timestamp::DecodeLocal(winter, device), beforeChange);
    EXPECT_EQ(*Timestamp::DecodeLocal(summer, device), afterChange);
    // 47 hours of real time lie between two noons that are 48 hours apart on the wall.
    EXPECT_EQ(*Timestamp::Decode(summer, device) - *Timestamp::Decode(winter, device), 47h);
}

TEST_F(TimestampTest, SubSecondPartKeepsItsTicks) {
    engine::Instant at = Utc(2030, 2, 3) + 123456700ns;
    EXPECT_EQ(*Timestamp::Decode(Timestamp::Encode(at), device), at);
}

TEST_F(TimestampTest, NoTimestampGivesTheCallersDefault) {
    const engine::Instant fallback = Utc(2001, 2, 3);
    // null: the key is missing.
    for (const char* stored :
         {static_cast<const char*>(nullptr), "0", "", "12abc", "soon", "99999999999999999999"}) {
        engine::PlayerPrefs::DeleteKey("timeReward");
        if (stored) {
            engine::PlayerPrefs::SetString("timeReward", stored);
        }
        EXPECT_EQ(Timestamp::ReadTimestamp("timeReward", fallback), fallback)
            << (stored ? stored : "(missing)");
    }
}

TEST_F(TimestampTest, ReadsTheOtherKindsOfTheBinaryForm) {
    uint64_t ticks = 638396640000000000ull;  // 2024-01-01 00:00
    // UTC kind: the ticks are UTC.
    EXPECT_EQ(*Timestamp::Decode(static_cast<int64_t>(ticks | Timestamp::kKindUtc), device),
              Utc(2024, 1, 1));
    // No kind: a wall time, here Paris in winter (UTC+1).
    EXPECT_EQ(*Timestamp::Decode(static_cast<int64_t>(ticks), device), Utc(2023, 12, 31, 23));
    // Texts written by other programs may carry a sign or spaces.
    EXPECT_EQ(Timestamp::Parse(" +42 "), 42);
}

TEST_F(TimestampTest, DatesBeyondThisPlatformsClockReadAsNoTimestamp) {
    // Year 9999 is valid in the binary form but past what system_clock holds (2262).
    const engine::Instant fallback = Utc(2001, 2, 3);
    uint64_t year9999 = 3155378975999999999ull;
    engine::PlayerPrefs::SetString(
        "promoStart", std::to_string(static_cast<int64_t>(year9999 | Timestamp::kKindLocal)));
    EXPECT_EQ(Timestamp::ReadTimestamp("promoStart", fallback), fallback);
    // Year 1 too.
    EXPECT_FALSE(Timestamp::Decode(static_cast<int64_t>(1 | Timestamp::kKindLocal), device));
    // A wall time (no kind) at the clock's last and first tick, read in a zone whose offset
    // would carry it past either end.
    const struct {
        int64_t binary;
        const char* zone;
    } edges[] = {{713589688368547758, "America/St_Johns"}, {529122247631452242, "Asia/Kathmandu"}};
    for (const auto& edge : edges) {
        device.SetZone(edge.zone);
        EXPECT_FALSE(Timestamp::Decode(edge.binary, device)) << edge.zone;
    }
}

}  // namespace
}  // namespace game
