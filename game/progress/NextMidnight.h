#pragma once

#include "engine/platform/Instant.h"
#include "engine/platform/LocalDateTime.h"

namespace game {

// The next local midnight on the trusted clock: the trusted "now" plus what is left of the
// device's day. The shops and the promotion renew on it.
class NextMidnight {
public:
    // From the trusted clock and the device's clock of the running game.
    static engine::Instant Now();
    // (23 - hour) h + (59 - minute) min + (60 - second) s after `trustedNow`.
    static engine::Instant After(engine::Instant trustedNow, const engine::LocalDateTime& device);
};

}  // namespace game
