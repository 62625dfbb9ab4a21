/*
 * Replaces the program's malloc, calloc and realloc with versions that raise one shared counter
 * and then call glibc's own entry points; callers read the total before and after their work and
 * subtract.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

// The program's malloc: glibc's own, counted. operator new goes through it too.
extern "C" void* malloc(size_t size) {
    // Relaxed order is enough: the addition is still atomic, and no other data depends on it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

namespace bench {

uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace bench
