#pragma once

#include "engine/platform/Instant.h"
#include "engine/platform/LocalDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class DeviceClock;
}

namespace game {

// The stored form of the game's clock times ("lifeValue", "timeReward", "cardTime",
// "promoStart"): the common 64-bit binary date with kind bits, as decimal text. Bits 0-61 count
// 100 ns ticks since 0001-01-01 00:00 UTC; bit 63 set and bit 62 clear mark a local time.
class Timestamp {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
    static constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000ull;
    static constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ull;

    // A local time of the device, as the instant it denotes: UTC ticks, local kind.
    static int64_t Encode(engine::Instant at);
    // The device's wall time, turned into UTC with the device's offset at that instant.
    static int64_t EncodeLocal(const engine::LocalDateTime& local,
                               const engine::DeviceClock& clock);
    // The instant a stored value denotes; nothing for 0 or for a date this platform cannot hold.
    // A value without kind is taken as the device's wall time.
    static std::optional<engine::Instant> Decode(int64_t binary, const engine::DeviceClock& clock);
    // The same instant as the device's local time now (its zone's current rules).
    static std::optional<engine::LocalDateTime> DecodeLocal(int64_t binary,
                                                            const engine::DeviceClock& clock);

    // The decimal text, parsed; nothing for text that is not a whole 64-bit number.
    static std::optional<int64_t> Parse(std::string_view text);

    // Reads the key of the plain store; "0", a missing key or an unreadable value gives
    // `defaultValue`. Uses the device clock for values without kind.
    static engine::Instant ReadTimestamp(std::string_view key, engine::Instant defaultValue);
    static void WriteTimestamp(std::string_view key, engine::Instant time);
};

}  // namespace game
