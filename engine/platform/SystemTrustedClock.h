#pragma once

#include "engine/platform/DeviceClock.h"
#include "engine/platform/TrustedClock.h"

#include <chrono>
#include <functional>

namespace engine {

// The device's time read once, when this is created, plus the time elapsed since on a monotonic
// clock that date changes do not touch.
class SystemTrustedClock : public TrustedClock {
public:
    using Monotonic = std::function<std::chrono::nanoseconds()>;

    // `monotonic` is the steady clock unless a test passes its own.
    explicit SystemTrustedClock(const DeviceClock& device, Monotonic monotonic = {});

    Instant Now() const override;

private:
    Monotonic monotonic_;
    Instant start_;
    std::chrono::nanoseconds monotonicStart_;
};

}  // namespace engine
