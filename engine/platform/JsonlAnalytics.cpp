/*
 * Records analytics events twice: as timed lines appended to a file and as untimed texts in
 * memory. Both Send overloads build a JSON object of the same shape and pass it to Write, which
 * does the storing. Design events are let through only after Initialize. One mutex guards the
 * flags, the in-memory list and the writes to the file.
 */
#include "engine/platform/JsonlAnalytics.h"

#include "engine/core/Log.h"
#include "engine/platform/Clocks.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {
namespace {

// "2026-03-29T01:30:00.250Z", from the device clock, so a test's clock shows in the file.
std::string TimeText(Instant at) {
    // Floored, not rounded: 0.250999 s gives .250. Flooring to the day as well keeps the time of
    // day from going negative before 1970.
    auto millis = std::chrono::floor<std::chrono::milliseconds>(at);
    auto date = std::chrono::floor<std::chrono::days>(millis);
    std::chrono::year_month_day ymd(date);
    std::chrono::hh_mm_ss<std::chrono::milliseconds> time(millis - date);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

nlohmann::json Line(const char* service, const std::string& name) {
    nlohmann::json line;
    line["service"] = service;
    line["name"] = name;
    // Preset to null so that every line has the same keys, even when the event has no parameter or
    // value.
    line["param"] = nullptr;
    line["value"] = nullptr;
    return line;
}

std::string Dump(const nlohmann::json& line) {
    // Names come from the game and may hold anything; bad UTF-8 is replaced, never thrown on.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(const std::filesystem::path& dataDir) : file_(dataDir / kFileName) {
    std::error_code ec;
    // The error code overload does not throw; a directory that cannot be made shows up as a failed
    // open below. Mode "a" keeps the lines of earlier runs.
    std::filesystem::create_directories(dataDir, ec);
    out_ = std::fopen(file_.string().c_str(), "a");
    if (!out_) {
        Log::Warning("analytics: cannot open {}; events are dropped", file_.string());
    }
}

JsonlAnalytics::~JsonlAnalytics() {
    if (out_) {
        std::fclose(out_);
    }
}

void JsonlAnalytics::Send(const AnalyticsEvent& event) {
    nlohmann::json line = Line("event", event.name);
    if (!event.param.empty()) {
        line["param"] = event.param;
    }
    if (const auto* text = std::get_if<std::string>(&event.value)) {
        line["value"] = *text;
    } else if (const auto* number = std::get_if<int>(&event.value)) {
        line["value"] = *number;
    }
    Write(line);
}

void JsonlAnalytics::Initialize() {
    std::lock_guard lock(mutex_);
    designInitialized_ = true;
}

void JsonlAnalytics::Send(const DesignEvent& event) {
    {
        // The lock ends with this block because Write takes the same mutex, which is not
        // recursive; holding it until then would deadlock.
        std::lock_guard lock(mutex_);
        if (!designInitialized_) {
            if (!warnedUninitialized_) {
                warnedUninitialized_ = true;
                Log::Warning("analytics: design event \"{}\" sent before Initialize(); dropped",
                             event.path);
            }
            return;
        }
    }
    nlohmann::json line = Line("design", event.path);
    if (event.value) {
        // Through the float's shortest text, so 0.1f is written 0.1 and not 0.100000001490116.
        std::string text = fmt::format("{}", *event.value);
        // Starts as the widened float, so there is a value even if parsing sets none.
        double value = *event.value;
        std::from_chars(text.data(), text.data() + text.size(), value);
        line["value"] = value;
    }
    Write(line);
}

nlohmann::json JsonlAnalytics::Sent() const {
    std::lock_guard lock(mutex_);
    nlohmann::json events = nlohmann::json::array();
    for (const std::string& text : sent_) {
        // These texts came from Dump, so they parse back as JSON.
        events.push_back(nlohmann::json::parse(text));
    }
    return events;
}

void JsonlAnalytics::Write(nlohmann::json& line) {
    // Must be dumped before the time is added, since `line` is changed in place.
    std::string untimed = Dump(line);
    line["time"] = TimeText(Clocks::Device().Now());
    std::string text = Dump(line);
    std::lock_guard lock(mutex_);
    // Kept before the file is checked, so Sent still reports events when the file could not be
    // opened. One lock covers both stores, which keeps them in the same order.
    sent_.push_back(std::move(untimed));
    if (!out_) {
        return;
    }
    // One write per line, flushed at once: a crash loses at most the event being written.
    std::string withEnd = text + '\n';
    std::fwrite(withEnd.data(), 1, withEnd.size(), out_);
    std::fflush(out_);
}

}  // namespace engine
