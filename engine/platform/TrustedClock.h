#pragma once

#include "engine/platform/Instant.h"

namespace engine {

// A "now" that the player cannot move by changing the device's date while the game runs; the
// daily rewards and shops count days on it. Game code reaches it through Clocks::Trusted().
class TrustedClock {
public:
    virtual ~TrustedClock() = default;

    virtual Instant Now() const = 0;
};

}  // namespace engine
