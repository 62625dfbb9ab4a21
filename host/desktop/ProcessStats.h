#pragma once

#include <string_view>

namespace host {

// What the process costs the machine, read from Linux's /proc: the window reports it when it
// closes, and the benchmark script reads that line. Elsewhere every figure reads as 0.
struct ProcessStats {
    // Peak and current resident memory, and the proportional share (shared pages divided
    // among the processes that map them), in kB.
    long peakResidentKb = 0;
    long residentKb = 0;
    long proportionalKb = 0;

    static ProcessStats Read();
    // Seconds since the process started, at the kernel's tick resolution (10 ms), so a start-up
    // time includes what runs before main: loading the libraries, the GL driver's among them.
    static double SecondsSinceStart();

    // The kB of a "Name:   1234 kB" line of /proc/self/status or smaps_rollup; 0 when absent.
    static long FieldKb(std::string_view text, std::string_view name);
    // The start time, in clock ticks after boot, of a /proc/self/stat line; -1 if malformed.
    static long long StartTicks(std::string_view stat);
};

}  // namespace host
