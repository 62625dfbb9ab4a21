/*
 * Runs the prefs commands that list, read, clear or set saved values and turns each outcome into
 * an exit code: 0 for done, 1 for a store that cannot be used or a key that is not set, 2 for bad
 * arguments or content. Arguments are checked before a GameHost is opened, and the command decides
 * whether it is opened for reading or for changing. A value to set goes from text to a typed
 * PlainValue and into the store, and is then read back to learn whether the write took.
 */
#include "host/PrefsCommand.h"

#include "engine/data/ContentError.h"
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
#include <vector>

namespace host {
namespace {

using PlainValue = std::variant<int, float, std::string>;

// An optional minus and digits only: the text of an int, whether or not it fits.
bool LooksLikeInt(std::string_view text) {
    // A lone "-" leaves no digits and fails, as does "+5". Text such as 99999999999 passes, so
    // TypedValue refuses it as an int instead of quietly making it a rounded float.
    std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number written with digits, whether or not a float can hold it ("inf" and "nan" are words).
bool LooksLikeFloat(std::string_view text) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number out of range, such as 1e99, still counts as a float, so ParseFloat refuses it later
    // instead of it being kept as a string. from_chars also reads "inf" and "nan", which is why
    // digits are looked for below.
    bool whole = end == text.data() + text.size() &&
                 (error == std::errc() || error == std::errc::result_out_of_range);
    return whole && text.find_first_of("0123456789") != std::string_view::npos;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the test of `end` is what refuses
    // "12abc".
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
        // Int is tried first because LooksLikeFloat accepts whole numbers too: "5" becomes an int,
        // "0.5" and "1e3" floats, "abc" a string. A type given in the request skips this guess, so
        // "5" can also be kept as a string.
        if (LooksLikeInt(text)) {
            type = "int";
        } else if (LooksLikeFloat(text)) {
            type = "float";
        } else {
            type = "string";
        }
    }
    // Tested once the type is settled, so a guessed float or string is refused too. The
    // std::get<int> calls for obscured values rely on this.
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
        // If 0 was asked and nothing is stored, the first read matches through its default, but
        // the second gives 1 and does not.
        return store.GetInt(key, 0) == *i && store.GetInt(key, 1) == *i;
    }
    if (const float* f = std::get_if<float>(&value)) {
        // Exact comparison is meant here, as the value should come back unchanged. ParseFloat has
        // let no NaN through, which would never equal itself.
        return store.GetFloat(key, 0.0f) == *f && store.GetFloat(key, 1.0f) == *f;
    }
    const std::string& text = std::get<std::string>(value);
    return store.GetString(key, "") == text && store.GetString(key, "?") == text;
}

void PrintEntry(std::ostream& out, const engine::PrefsEntry& e) {
    if (e.tampered) {
        // The store and type are padded to fixed widths so that the lines of a list align; a
        // tampered entry shows no value.
        fmt::print(out, "{:<9} {:<7} {} = (tampered: reads as its default)\n", e.store, e.type,
                   e.key);
    } else {
        fmt::print(out, "{:<9} {:<7} {} = {}\n", e.store, e.type, e.key, e.value);
    }
}

// Says that a damaged store was kept aside for a fresh one, so the player knows where it went.
void ReportKeptAside(const engine::PrefsStore& store, std::ostream& err) {
    if (!store.KeptAside().empty()) {
        fmt::print(err, "{} was not a readable store: kept it as {} and started a fresh one\n",
                   store.File().string(), store.KeptAside().string());
    }
}

int Reset(engine::PrefsStore& store, std::ostream& out, std::ostream& err) {
    const std::string file = store.File().string();
    if (!store.IsPersistent()) {
        fmt::print(err,
                   "prefs reset: cannot open the saved state {} for writing: {}; nothing was "
                   "cleared\n",
                   file, store.Problem());
        return 1;
    }
    // Told before clearing, so the player learns of the kept file even if the reset fails.
    ReportKeptAside(store, err);
    if (!store.Reset()) {
        fmt::print(err, "prefs reset: could not clear {} (see {}); nothing was cleared\n", file,
                   (store.File().parent_path() / "glubbara.log").string());
        return 1;
    }
    fmt::print(out, "cleared both stores in {}\n", file);
    return 0;
}

}  // namespace

int RunPrefsCommand(const HostOptions& options, const std::string& action, const std::string& key,
                    std::ostream& out) {
    return RunPrefsCommand(options, action, key, out, out);
}

int RunPrefsCommand(const HostOptions& options, const std::string& action, const std::string& key,
                    std::ostream& out, std::ostream& err) {
    if (action != "list" && action != "get" && action != "reset") {
        fmt::print(err, "unknown prefs action '{}': use list, get KEY, set KEY VALUE or reset\n",
                   action);
        return 2;
    }
    if (action == "get" && key.empty()) {
        fmt::print(err, "prefs get needs a KEY\n");
        return 2;
    }
    if (action != "get" && !key.empty()) {
        fmt::print(err, "prefs {} takes no KEY (got '{}')\n", action, key);
        return 2;
    }
    // Only reset asks for a host that may change the save.
    const HostUse use = action == "reset" ? HostUse::ChangeSave : HostUse::ReadSave;
    // The optional lets the host outlive the try block, which covers only its construction;
    // `store` below refers to what the host provides.
    std::optional<GameHost> opened;
    try {
        opened.emplace(options, use);
    } catch (const engine::ContentError& e) {
        fmt::print(err, "prefs {}: {}\n", action, e.what());
        return 2;
    }
    engine::PrefsStore& store = opened->prefs();
    const std::string file = store.File().string();
    if (action == "reset") {
        return Reset(store, out, err);
    }
    if (store.State() == engine::PrefsStore::FileState::Unusable) {
        fmt::print(err, "prefs {}: cannot read the saved state {}: {}; it is left as it is\n",
                   action, file, store.Problem());
        return 1;
    }
    const bool missing = store.State() == engine::PrefsStore::FileState::Missing;
    if (action == "list") {
        std::vector<engine::PrefsEntry> entries = store.List();
        if (missing) {
            fmt::print(out, "no saved state: {} does not exist yet\n", file);
        } else if (entries.empty()) {
            fmt::print(out, "no saved values in {}\n", file);
        }
        for (const engine::PrefsEntry& e : entries) {
            PrintEntry(out, e);
        }
        return 0;
    }
    // The key may be in both the plain and the obscured store, so there can be more than one entry
    // to print.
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

int RunPrefsSet(const HostOptions& options, const PrefsSetRequest& request, std::ostream& out,
                std::ostream& err) {
    if (request.key.empty()) {
        fmt::print(err, "prefs set: the KEY is empty\n");
        return 2;
    }
    std::string why;
    // The value is settled before the host opens, so a bad one leaves the saved state untouched.
    std::optional<PlainValue> value = TypedValue(request, why);
    if (!value) {
        fmt::print(err, "prefs set {}: {}\n", request.key, why);
        return 2;
    }
    std::optional<GameHost> opened;
    try {
        opened.emplace(options, HostUse::ChangeSave);
    } catch (const engine::ContentError& e) {
        fmt::print(err, "prefs set {}: {}\n", request.key, e.what());
        return 2;
    }
    GameHost& host = *opened;
    engine::PrefsStore& store = host.prefs();
    if (!store.IsPersistent()) {
        fmt::print(err, "prefs set {}: the saved state in {} cannot be opened for writing: {}\n",
                   request.key, host.options().dataDir, store.Problem());
        return 1;
    }
    ReportKeptAside(store, err);
    // Obscured comes first because its value is also an int in the variant and would otherwise
    // take the plain int branch.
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
        // The other store may hold the same key; just the entry in the store written to is shown.
        if ((e.store == "obscured") == request.obscured) {
            PrintEntry(out, e);
        }
    }
    return 0;
}

}  // namespace host
