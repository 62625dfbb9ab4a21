// Reads the input as a stored clock time: parsed, then decoded on devices in zones behind and
// ahead of UTC, and read back through the plain store as the game does.

#include "engine/core/Log.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Timestamp.h"
#include "tests/fuzz/FuzzFolder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using game::Timestamp;

// UTC first; then half-hour and quarter-hour offsets, the widest ones, and a zone with summer time.
constexpr std::array<const char*, 6> kZones = {"Etc/UTC",           "America/St_Johns",
                                               "Asia/Kathmandu",    "Pacific/Kiritimati",
                                               "Pacific/Pago_Pago", "Europe/Paris"};

struct Setup {
    std::array<std::optional<engine::ManualDeviceClock>, kZones.size()> clocks;

    Setup() {
        engine::Log::SetQuiet(true);
        const engine::Instant now{std::chrono::seconds(1'700'000'000)};
        for (std::size_t i = 0; i < kZones.size(); ++i) {
            clocks[i].emplace(now, kZones[i]);
        }
        engine::Clocks::SetDevice(&*clocks[0]);
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& setup = TheSetup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int64_t> binary = Timestamp::Parse(text);
    if (binary) {
        fuzz::Check(Timestamp::Parse(std::to_string(*binary)) == binary,
                    "a parsed value reads back from its own text");
        for (const auto& clock : setup.clocks) {
            Timestamp::DecodeLocal(*binary, *clock);
        }
        // In UTC a wall time is the instant itself, so every kind comes back as the same ticks.
        if (std::optional<engine::Instant> at = Timestamp::Decode(*binary, *setup.clocks[0])) {
            const uint64_t ticks = static_cast<uint64_t>(*binary) & Timestamp::kTicksMask;
            fuzz::Check(
                static_cast<uint64_t>(Timestamp::Encode(*at)) == (ticks | Timestamp::kKindLocal),
                "a decoded time encodes to the ticks it was read from");
        }
    }

    const engine::Instant fallback{std::chrono::seconds(86'400)};
    engine::PlayerPrefs::SetString("lifeValue", text);
    const engine::Instant read = Timestamp::ReadTimestamp("lifeValue", fallback);
    const engine::Instant expected =
        binary ? Timestamp::Decode(*binary, *setup.clocks[0]).value_or(fallback) : fallback;
    fuzz::Check(read == expected, "the stored text reads as the value it spells");
    return 0;
}
