#include "engine/prefs/PrefsStore.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;

constexpr const char* kSecret = "crash-test-secret";
constexpr int kKills = 50;

// Slots the writer cycles through: four keys in each of three kinds.
enum class Kind { Int, String, Obscured };
constexpr int kKeysPerKind = 4;
constexpr int kSlots = 3 * kKeysPerKind;

Kind KindOf(int slot) {
    return static_cast<Kind>(slot / kKeysPerKind);
}

std::string KeyOf(int slot) {
    return "slot" + std::to_string(slot);
}

// Write number w (from 1) goes to slot (w - 1) % kSlots with a value no other write uses.
int SlotOfWrite(std::uint32_t number) {
    return static_cast<int>((number - 1) % kSlots);
}

int ValueOfWrite(int round, std::uint32_t number) {
    return round * 1000000 + static_cast<int>(number);
}

void Store(PrefsStore& store, int slot, int value) {
    switch (KindOf(slot)) {
        case Kind::Int:
            store.SetInt(KeyOf(slot), value);
            break;
        case Kind::String:
            store.SetString(KeyOf(slot), "v" + std::to_string(value));
            break;
        case Kind::Obscured:
            store.SetObscuredInt(KeyOf(slot), value);
            break;
    }
}

// The stored value, or -1 when it is missing or unreadable (which the test counts as lost).
int Load(PrefsStore& store, int slot) {
    switch (KindOf(slot)) {
        case Kind::Int:
            return store.GetInt(KeyOf(slot), -1);
        case Kind::String: {
            std::string text = store.GetString(KeyOf(slot), "");
            return text.size() > 1 && text[0] == 'v' ? std::stoi(text.substr(1)) : -1;
        }
        case Kind::Obscured:
            return store.GetObscuredInt(KeyOf(slot), -1);
    }
    return -1;
}

// The child: writes until killed, telling the parent about each write once it has returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int reportFd) {
    PrefsStore store(file, kSecret);
    for (std::uint32_t number = 1;; ++number) {
        Store(store, SlotOfWrite(number), ValueOfWrite(round, number));
        if (write(reportFd, &number, sizeof number) != sizeof number) {
            _exit(2);
        }
    }
}

std::vector<std::uint32_t> ReadReports(int fd, bool waitForFirst) {
    std::vector<std::uint32_t> reports;
    if (waitForFirst) {
        pollfd readable{fd, POLLIN, 0};
        poll(&readable, 1, 10000);
    }
    std::uint32_t report = 0;
    std::size_t have = 0;
    for (;;) {
        ssize_t got = read(fd, reinterpret_cast<char*>(&report) + have, sizeof report - have);
        if (got <= 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
        if (have == sizeof report) {
            reports.push_back(report);
            have = 0;
            if (waitForFirst) {
                break;
            }
        }
    }
    return reports;
}

TEST(PrefsCrashTest, AKilledWriterLosesNoWriteThatHadReturned) {
    TempFolder folder;
    LogCapture log;
    const auto file = folder / PrefsStore::kFileName;

    std::array<int, kSlots> state;
    {
        PrefsStore store(file, kSecret);
        for (int slot = 0; slot < kSlots; ++slot) {
            Store(store, slot, 0);
            state[slot] = 0;
        }
    }

    std::mt19937 random(20260329);
    int roundsWithWrites = 0;
    for (int round = 1; round <= kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, round, fds[1]);
        }
        close(fds[1]);

        // Most kills land in the middle of the burst; every fifth may land while the child is
        // still opening the file.
        const bool early = round % 5 == 0;
        std::vector<std::uint32_t> reports;
        if (!early) {
            reports = ReadReports(fds[0], /*waitForFirst=*/true);
        }
        const int maxDelayUs = early ? 3000 : 8000;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        for (std::uint32_t report : ReadReports(fds[0], /*waitForFirst=*/false)) {
            reports.push_back(report);
        }
        close(fds[0]);

        for (std::size_t i = 0; i < reports.size(); ++i) {
            ASSERT_EQ(reports[i], i + 1);
        }
        std::array<int, kSlots> expected = state;
        for (std::uint32_t number : reports) {
            expected[SlotOfWrite(number)] = ValueOfWrite(round, number);
        }
        // The one write that may have been under way when the child died.
        const std::uint32_t inFlight = static_cast<std::uint32_t>(reports.size()) + 1;
        roundsWithWrites += reports.empty() ? 0 : 1;

        PrefsStore store(file, kSecret);
        ASSERT_TRUE(store.IsPersistent());
        for (int slot = 0; slot < kSlots; ++slot) {
            const int actual = Load(store, slot);
            if (slot == SlotOfWrite(inFlight)) {
                EXPECT_TRUE(actual == expected[slot] || actual == ValueOfWrite(round, inFlight))
                    << KeyOf(slot) << " holds " << actual << ", expected " << expected[slot]
                    << " or " << ValueOfWrite(round, inFlight);
            } else {
                EXPECT_EQ(actual, expected[slot]) << KeyOf(slot);
            }
            state[slot] = actual;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.broken-1"));
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // The waiting rounds always see writes; the check above is only worth something if so.
    EXPECT_GE(roundsWithWrites, kKills * 4 / 5);
}

}  // namespace
}  // namespace engine
