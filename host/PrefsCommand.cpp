#include "host/PrefsCommand.h"

#include "engine/prefs/PrefsStore.h"
#include "host/GameHost.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <ostream>

namespace host {
namespace {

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
    fmt::print(out, "unknown prefs action '{}': use list, get KEY or reset\n", action);
    return 2;
}

}  // namespace host
