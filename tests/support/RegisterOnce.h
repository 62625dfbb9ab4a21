#pragma once

#include <mutex>
#include <set>

namespace engine::test {

// Runs a registration function the first time any test of the process asks for it, and never
// again: the type registry refuses a name twice, and a fixture is made for every test.
inline void RegisterOnce(void (*registration)()) {
    static std::mutex mutex;
    static std::set<void (*)()> done;
    std::lock_guard lock(mutex);
    if (done.insert(registration).second) {
        registration();
    }
}

}  // namespace engine::test
