#pragma once

#include "engine/platform/TrustedClock.h"

namespace engine {

// A trusted clock that tests set and advance by hand.
class ManualTrustedClock : public TrustedClock {
public:
    explicit ManualTrustedClock(Instant now) : now_(now) {}

    Instant Now() const override { return now_; }

    void Set(Instant now) { now_ = now; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }

private:
    Instant now_;
};

}  // namespace engine
