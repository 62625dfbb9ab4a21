#pragma once

#include "engine/platform/Instant.h"
#include "engine/platform/LocalDateTime.h"

#include <unicode/uversion.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

// ICU's namespace is versioned ("icu" is an alias), so it is declared through its own macros.
U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace engine {

// One time zone's rules (offsets, daylight saving, their history) from ICU's zone data.
class TimeZoneRules {
public:
    // An IANA zone id such as "Europe/Paris"; an unknown id logs a warning and gives UTC.
    explicit TimeZoneRules(std::string_view id);
    // The zone the system is set to (the TZ variable, else the system's setting), read now.
    static TimeZoneRules System();

    TimeZoneRules(const TimeZoneRules& other);
    TimeZoneRules& operator=(const TimeZoneRules& other);
    ~TimeZoneRules();

    std::string Id() const;

    // Local time minus UTC at that instant, daylight saving included.
    std::chrono::seconds OffsetAt(Instant at) const;

    // The local date and time at that instant (sub-second part dropped, towards the past).
    LocalDateTime ToLocal(Instant at) const;

    // The instant whose local date and time these are. Fields out of range carry over (hour 24
    // is midnight of the next day, day 32 of January is the 1st of February). A time skipped by
    // a change to daylight saving is read with the offset before the change (02:30 becomes 03:30);
    // a time that happens twice, when daylight saving ends, gives the earlier of the two.
    Instant FromLocal(const LocalDateTime& local) const;

private:
    explicit TimeZoneRules(std::unique_ptr<icu::TimeZone> zone);

    std::unique_ptr<icu::TimeZone> zone_;
};

}  // namespace engine
