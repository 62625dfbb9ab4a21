#include "game/progress/Timestamp.h"

#include "engine/platform/Clocks.h"
#include "engine/platform/DeviceClock.h"
#include "engine/prefs/PlayerPrefs.h"

#include <charconv>
#include <chrono>
#include <limits>

namespace game {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, Timestamp::kTicksPerSecond>>;
using std::chrono::system_clock;

// Ticks since 0001 of an instant; every Instant of this platform fits in 62 bits.
int64_t TicksOf(engine::Instant at) {
    auto sinceUnix = std::chrono::floor<Ticks>(at.time_since_epoch());
    return sinceUnix.count() + Timestamp::kUnixEpochTicks;
}

// The instant at those ticks, unless it lies outside what system_clock can hold.
// A wall time is moved by its zone's offset, at most a day, after it is read.
constexpr int64_t kDayTicks = 24LL * 60 * 60 * 10'000'000;

// `margin` ticks are kept free at both ends of the clock's range for what is added later.
std::optional<engine::Instant> InstantOf(int64_t ticks, int64_t margin = 0) {
    constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max() / 100;
    int64_t sinceUnix = ticks - Timestamp::kUnixEpochTicks;
    // Ticks are 100 ns; system_clock counts nanoseconds in 64 bits (years 1678 to 2261).
    if (sinceUnix > kMaxTicks - margin || sinceUnix < -(kMaxTicks - margin)) {
        return std::nullopt;
    }
    return engine::Instant(std::chrono::duration_cast<system_clock::duration>(Ticks(sinceUnix)));
}

}  // namespace

int64_t Timestamp::Encode(engine::Instant at) {
    return static_cast<int64_t>(static_cast<uint64_t>(TicksOf(at)) | kKindLocal);
}

int64_t Timestamp::EncodeLocal(const engine::LocalDateTime& local,
                               const engine::DeviceClock& clock) {
    return Encode(clock.FromLocal(local));
}

std::optional<engine::Instant> Timestamp::Decode(int64_t binary, const engine::DeviceClock& clock) {
    if (binary == 0) {
        return std::nullopt;
    }
    uint64_t bits = static_cast<uint64_t>(binary);
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if ((bits & kKindLocal) != 0 || (bits & kKindUtc) != 0) {
        // Both kinds hold UTC ticks. A local time just after year 1 in a zone ahead of UTC
        // wraps below zero when written; such dates are outside this platform's range anyway.
        return InstantOf(ticks);
    }
    // No kind: the ticks are a wall time, read in the device's zone. One within a day of the
    // clock's ends would overflow it once the zone's offset is applied.
    auto wall = InstantOf(ticks, kDayTicks);
    if (!wall) {
        return std::nullopt;
    }
    auto seconds = std::chrono::floor<std::chrono::seconds>(*wall);
    auto days = std::chrono::floor<std::chrono::days>(seconds);
    std::chrono::year_month_day date(days);
    std::chrono::hh_mm_ss<std::chrono::seconds> time(seconds - days);
    engine::LocalDateTime local{static_cast<int>(date.year()),
                                static_cast<int>(static_cast<unsigned>(date.month())),
                                static_cast<int>(static_cast<unsigned>(date.day())),
                                static_cast<int>(time.hours().count()),
                                static_cast<int>(time.minutes().count()),
                                static_cast<int>(time.seconds().count())};
    return clock.FromLocal(local) + (*wall - seconds);
}

std::optional<engine::LocalDateTime> Timestamp::DecodeLocal(int64_t binary,
                                                            const engine::DeviceClock& clock) {
    auto at = Decode(binary, clock);
    if (!at) {
        return std::nullopt;
    }
    return clock.ToLocal(*at);
}

std::optional<int64_t> Timestamp::Parse(std::string_view text) {
    // Other programs' writers may pad the number or mark its sign.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

engine::Instant Timestamp::ReadTimestamp(std::string_view key, engine::Instant defaultValue) {
    auto binary = Parse(engine::PlayerPrefs::GetString(key, "0"));
    if (!binary) {
        return defaultValue;
    }
    return Decode(*binary, engine::Clocks::Device()).value_or(defaultValue);
}

void Timestamp::WriteTimestamp(std::string_view key, engine::Instant time) {
    engine::PlayerPrefs::SetString(key, std::to_string(Encode(time)));
}

}  // namespace game
