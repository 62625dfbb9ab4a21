#pragma once

#include "engine/platform/DeviceClock.h"

namespace engine {

// The real clock of the machine, in the system's time zone as it was when this was created.
class SystemDeviceClock : public DeviceClock {
public:
    SystemDeviceClock();

    Instant Now() const override;
    const TimeZoneRules& Zone() const override { return zone_; }

private:
    TimeZoneRules zone_;
};

}  // namespace engine
