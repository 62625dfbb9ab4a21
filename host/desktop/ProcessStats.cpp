/*
 * Reads whole /proc files into strings and picks single numbers out of them, with the parsers
 * working on text alone. A file that can't be opened gives an empty string, which the parsers turn
 * into 0 or -1, so a failed read ends as a zero figure and not as an error. The process's age is
 * the time since boot less its start tick turned into seconds.
 */
#include "host/desktop/ProcessStats.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace host {
namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

long ProcessStats::FieldKb(std::string_view text, std::string_view name) {
    size_t at = 0;
    while ((at = text.find(name, at)) != std::string_view::npos) {
        // A match counts only at the start of a line and right before a colon, so "Pss" passes
        // over "Pss_Anon:" and "SwapPss:".
        bool lineStart = at == 0 || text[at - 1] == '\n';
        size_t colon = at + name.size();
        if (lineStart && colon < text.size() && text[colon] == ':') {
            size_t digits = text.find_first_not_of(" \t", colon + 1);
            long value = 0;
            if (digits != std::string_view::npos) {
                std::from_chars(text.data() + digits, text.data() + text.size(), value);
            }
            return value;
        }
        at = colon;
    }
    return 0;
}

long long ProcessStats::StartTicks(std::string_view stat) {
    // The command name, field 2, is in parentheses and may hold spaces or parentheses itself:
    // fields are counted from the last closing one.
    size_t close = stat.rfind(')');
    if (close == std::string_view::npos) {
        return -1;
    }
    // Field 3 follows the parenthesis; the start time is field 22.
    size_t at = close + 1;
    // In "7 (a b) S 1", field 3 is S and field 4 is 1: each pass finds a field's start and the
    // space that ends it.
    for (int field = 3; field <= 22; ++field) {
        at = stat.find_first_not_of(' ', at);
        if (at == std::string_view::npos) {
            return -1;
        }
        size_t end = stat.find(' ', at);
        if (field == 22) {
            long long ticks = -1;
            auto [ptr, error] = std::from_chars(
                stat.data() + at, stat.data() + (end == std::string_view::npos ? stat.size() : end),
                ticks);
            return error == std::errc() ? ticks : -1;
        }
        if (end == std::string_view::npos) {
            return -1;
        }
        at = end;
    }
    return -1;
}

ProcessStats ProcessStats::Read() {
    ProcessStats stats;
    std::string status = ReadFile("/proc/self/status");
    stats.peakResidentKb = FieldKb(status, "VmHWM");
    stats.residentKb = FieldKb(status, "VmRSS");
    stats.proportionalKb = FieldKb(ReadFile("/proc/self/smaps_rollup"), "Pss");
    return stats;
}

double ProcessStats::SecondsSinceStart() {
    long long ticks = StartTicks(ReadFile("/proc/self/stat"));
    long perSecond = sysconf(_SC_CLK_TCK);
    // The start ticks count from boot with suspended time included, so the clock has to be
    // CLOCK_BOOTTIME; CLOCK_MONOTONIC leaves that time out.
    timespec now{};
    if (ticks < 0 || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return 0.0;
    }
    double started = static_cast<double>(ticks) / static_cast<double>(perSecond);
    double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return seconds > started ? seconds - started : 0.0;
}

}  // namespace host
