#pragma once

#include "engine/platform/DeviceClock.h"

#include <string_view>

namespace engine {

// A device clock that tests set and advance by hand, in a zone they choose.
class ManualDeviceClock : public DeviceClock {
public:
    explicit ManualDeviceClock(Instant now, std::string_view zoneId = "Etc/UTC");

    Instant Now() const override { return now_; }
    const TimeZoneRules& Zone() const override { return zone_; }

    // Like the player changing the device's date: any jump, backwards too.
    void Set(Instant now) { now_ = now; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }
    void SetZone(std::string_view zoneId) { zone_ = TimeZoneRules(zoneId); }

private:
    Instant now_;
    TimeZoneRules zone_;
};

}  // namespace engine
