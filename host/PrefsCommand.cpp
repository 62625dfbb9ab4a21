#include "host/PrefsCommand.h"

#include "engine/prefs/PrefsStore.h"
#include "host/GameHost.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>
#include <variant>

namespace host {
namespace {

using PlainValue = std::variant<int, float, std::string>;

// An optional minus and digits only: the text of an int, whether or not it fits.
bool LooksLikeInt(std::string_view text) {
    std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number written with digits, whether or not a float can hold it ("inf" and "nan" are words).
bool LooksLikeFloat(std::string_view text) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool whole = end == text.data() + text.size() &&
                 (error == std::errc() || error == std::errc::result_out_of_range);
    return whole && text.find_first_of("0123456789") != std::string_view::npos;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Finite floats only: the store refuses NaN, and infinity is no value the game keeps.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The value typed as asked, or as it reads; nullopt, with the reason in `why`, when it cannot be.
std::optional<PlainValue> TypedValue(const PrefsSetRequest& request, std::string& why) {
    const std::string& text = request.value;
    std::string type = request.type;
    if (type.empty()) {
        if (LooksLikeInt(text)) {
            type = "int";
        } else if (LooksLikeFloat(text)) {
            type = "float";
        } else {
            type = "string";
        }
    }
    if (request.obscured && type != "int") {
        why = fmt::format("obscured values are ints, not {}s", type);
        return std::nullopt;
    }
    if (type == "int") {
        if (std::optional<int> value = ParseInt(text)) {
            return *value;
        }
        why =
            fmt::format("'{}' is not an int (a whole number from -2147483648 to 2147483647)", text);
        return std::nullopt;
    }
    if (type == "float") {
        if (std::optional<float> value = ParseFloat(text)) {
            return *value;
        }
        why = fmt::format("'{}' is not a float (a finite number such as 0.5 or 1e3)", text);
        return std::nullopt;
    }
    if (type == "string") {
        return text;
    }
    why = fmt::format("unknown type '{}': use int, float or string", type);
    return std::nullopt;
}

// Whether the store now holds exactly what was asked: a failed write only shows in the log.
// Each value is read with two different defaults, which a missing value cannot both match.
bool Holds(const engine::PrefsStore& store, const PrefsSetRequest& request,
           const PlainValue& value) {
    const std::string& key = request.key;
    if (request.obscured) {
        int asked = std::get<int>(value);
        return store.GetObscuredInt(key, 0) == asked && store.GetObscuredInt(key, 1) == asked;
    }
    if (const int* i = std::get_if<int>(&value)) {
        return store.GetInt(key, 0) == *i && store.GetInt(key, 1) == *i;
    }
    if (const float* f = std::get_if<float>(&value)) {
        return store.GetFloat(key, 0.0f) == *f && store.GetFloat(key, 1.0f) == *f;
    }
    const std::string& text = std::get<std::string>(value);
    return store.GetString(key, "") == text && store.GetString(key, "?") == text;
}

void PrintEntry(std::ostream& out, const engine::PrefsEntry& e) {
    if (e.tampered) {
        fmt::print(out, "{:<9} {:<7} {} = (tampered: reads as its default)\n", e.store, e.type,
                   e.key);
    } else {
        fmt::print(out, "{:<9} {:<7} {} = {}\n", e.store, e.type, e.key, e.value);
    }
}

}  // namespace

int RunPrefsCommand(const HostOptions& options, const std::string& action, const std::string& key,
                    std::ostream& out) {
    GameHost host(options);
    engine::PrefsStore& store = host.prefs();
    if (action == "list") {
        for (const engine::PrefsEntry& e : store.List()) {
            PrintEntry(out, e);
        }
        return 0;
    }
    if (action == "get") {
        auto entries = store.Find(key);
        if (entries.empty()) {
            fmt::print(out, "{}: not set\n", key);
            return 1;
        }
        for (const engine::PrefsEntry& e : entries) {
            PrintEntry(out, e);
        }
        return 0;
    }
    if (action == "reset") {
        store.Reset();
        fmt::print(out, "cleared both stores in {}\n", store.File().string());
        return 0;
    }
    fmt::print(out, "unknown prefs action '{}': use list, get KEY, set KEY VALUE or reset\n",
               action);
    return 2;
}

int RunPrefsSet(const HostOptions& options, const PrefsSetRequest& request, std::ostream& out,
                std::ostream& err) {
    if (request.key.empty()) {
        fmt::print(err, "prefs set: the KEY is empty\n");
        return 2;
    }
    std::string why;
    std::optional<PlainValue> value = TypedValue(request, why);
    if (!value) {
        fmt::print(err, "prefs set {}: {}\n", request.key, why);
        return 2;
    }
    GameHost host(options);
    engine::PrefsStore& store = host.prefs();
    if (!store.IsPersistent()) {
        fmt::print(err, "prefs set {}: the saved state in {} cannot be opened for writing\n",
                   request.key, host.options().dataDir);
        return 1;
    }
    if (request.obscured) {
        store.SetObscuredInt(request.key, std::get<int>(*value));
    } else if (const int* i = std::get_if<int>(&*value)) {
        store.SetInt(request.key, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
        store.SetFloat(request.key, *f);
    } else {
        store.SetString(request.key, std::get<std::string>(*value));
    }
    if (!Holds(store, request, *value)) {
        fmt::print(err, "prefs set {}: could not write {} (see {}/glubbara.log)\n", request.key,
                   store.File().string(), host.options().dataDir);
        return 1;
    }
    for (const engine::PrefsEntry& e : store.Find(request.key)) {
        if ((e.store == "obscured") == request.obscured) {
            PrintEntry(out, e);
        }
    }
    return 0;
}

}  // namespace host
