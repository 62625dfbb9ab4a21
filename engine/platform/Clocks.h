#pragma once

#include "engine/platform/DeviceClock.h"
#include "engine/platform/TrustedClock.h"

namespace engine {

// Where game code finds the clocks: the system's by default, or the ones a host or test set.
// The clocks set here are not owned and must outlive their use.
class Clocks {
public:
    static const DeviceClock& Device();
    // The default one samples the device's time the first time it is asked for; the host asks
    // at start-up so that "start" means the start of the game.
    static const TrustedClock& Trusted();

    // nullptr puts the system's clock back.
    static void SetDevice(const DeviceClock* clock);
    static void SetTrusted(const TrustedClock* clock);
};

}  // namespace engine
