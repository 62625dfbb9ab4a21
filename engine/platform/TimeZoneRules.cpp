/*
 * Converts between instants and local wall time by asking ICU for a zone's offset and doing the
 * calendar arithmetic with std::chrono. Going to local time adds the offset in force at the
 * instant; coming back counts the wall time as if it were UTC, then subtracts the offset ICU finds
 * for that wall time. Both public ways of making an object from a zone name or the host fall back
 * to UTC, so the conversions use zone_ without a null check.
 */
#include "engine/platform/TimeZoneRules.h"

#include "engine/core/Log.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace engine {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;
using std::chrono::seconds;

// UDate is a double of milliseconds since 1970, the same epoch as sys_time, so the count passes
// over unscaled.
UDate ToUDate(std::chrono::sys_time<milliseconds> at) {
    return static_cast<UDate>(at.time_since_epoch().count());
}

std::unique_ptr<icu::TimeZone> Utc() {
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone("Etc/UTC"));
}

std::string IdOf(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    std::string text;
    id.toUTF8String(text);
    return text;
}

// Local wall time counted like UTC: seconds since 1970-01-01 00:00 on that zone's clock.
std::chrono::sys_seconds WallSeconds(const LocalDateTime& local) {
    // Carry months into years first, so that the calendar only sees months 1 to 12.
    long long monthIndex = static_cast<long long>(local.year) * 12 + (local.month - 1);
    // Rounds down for negative indexes too, which keeps the month in range: index -1 gives year -1
    // and month 12, where plain division would give year 0 and a month of -1 before the cast.
    long long year = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    unsigned month = static_cast<unsigned>(monthIndex - year * 12) + 1;
    std::chrono::sys_days firstOfMonth =
        std::chrono::year{static_cast<int>(year)} / std::chrono::month{month} / 1;
    // Adding durations to the first of the month is what lets fields overflow either way: day 0 of
    // March is the last day of February.
    return std::chrono::sys_seconds(firstOfMonth) + days{local.day - 1} +
           std::chrono::hours{local.hour} + std::chrono::minutes{local.minute} +
           seconds{local.second};
}

}  // namespace

TimeZoneRules::TimeZoneRules(std::string_view id)
    : zone_(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
          icu::StringPiece(id.data(), static_cast<int32_t>(id.size()))))) {
    // ICU answers an unrecognised id with its "unknown" zone rather than null, so both are tested.
    if (!zone_ || *zone_ == icu::TimeZone::getUnknown()) {
        Log::Warning("clock: unknown time zone \"{}\"; using UTC", id);
        zone_ = Utc();
    }
}

TimeZoneRules::TimeZoneRules(std::unique_ptr<icu::TimeZone> zone) : zone_(std::move(zone)) {}

TimeZoneRules TimeZoneRules::System() {
    // detectHostTimeZone reads TZ and the system's setting afresh, unlike ICU's cached default.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    if (!zone || *zone == icu::TimeZone::getUnknown()) {
        Log::Warning("clock: cannot tell the system's time zone; using UTC");
        zone = Utc();
    }
    return TimeZoneRules(std::move(zone));
}

// icu::TimeZone is polymorphic, so clone() copies the concrete zone and each object owns its own.
TimeZoneRules::TimeZoneRules(const TimeZoneRules& other) : zone_(other.zone_->clone()) {}

TimeZoneRules& TimeZoneRules::operator=(const TimeZoneRules& other) {
    if (this != &other) {
        zone_.reset(other.zone_->clone());
    }
    return *this;
}

// Defined here because the header only forward-declares icu::TimeZone, and unique_ptr needs the
// full type to delete it.
TimeZoneRules::~TimeZoneRules() = default;

std::string TimeZoneRules::Id() const {
    return IdOf(*zone_);
}

seconds TimeZoneRules::OffsetAt(Instant at) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says the date is UTC, not wall time.
    zone_->getOffset(ToUDate(std::chrono::floor<milliseconds>(at)), false, raw, dst, status);
    if (U_FAILURE(status)) {
        return seconds{0};
    }
    // ICU reports the standard offset and the daylight saving separately, in milliseconds: 3600000
    // + 3600000 gives 7200 seconds.
    return std::chrono::floor<seconds>(milliseconds{raw + dst});
}

LocalDateTime TimeZoneRules::ToLocal(Instant at) const {
    // Shifts the instant so that its UTC fields read as local ones. Flooring, not truncating,
    // keeps times before 1970 right: half a second before the epoch in UTC is 23:59:59 of the
    // previous day.
    std::chrono::sys_seconds wall = std::chrono::floor<seconds>(at) + OffsetAt(at);
    std::chrono::sys_days date = std::chrono::floor<days>(wall);
    std::chrono::year_month_day ymd(date);
    std::chrono::hh_mm_ss<seconds> time(wall - date);
    return LocalDateTime{static_cast<int>(ymd.year()),
                         static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day())),
                         static_cast<int>(time.hours().count()),
                         static_cast<int>(time.minutes().count()),
                         static_cast<int>(time.seconds().count())};
}

Instant TimeZoneRules::FromLocal(const LocalDateTime& local) const {
    std::chrono::sys_seconds wall = WallSeconds(local);
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    UDate wallDate = ToUDate(wall);
    if (auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone_.get())) {
        // FORMER picks the offset in force before the change for both skipped and repeated times.
        // With a change from +1 to +2 hours, a skipped 02:30 becomes 01:30 UTC, which reads as
        // 03:30 local; going back, a repeated 02:30 uses +2 and becomes 00:30 UTC, the earlier
        // one.
        basic->getOffsetFromLocal(wallDate, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw, dst,
                                  status);
    } else {
        zone_->getOffset(wallDate, true, raw, dst, status);
    }
    // A failed lookup counts as offset zero, as in OffsetAt.
    if (U_FAILURE(status)) {
        raw = 0;
        dst = 0;
    }
    return Instant(wall - milliseconds{raw + dst});
}

}  // namespace engine
