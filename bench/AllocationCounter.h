#pragma once

#include <cstdint>

namespace bench {

// Counts every malloc, calloc and realloc of the process, for the allocs_per_frame counters.
uint64_t AllocationCount();

}  // namespace bench
