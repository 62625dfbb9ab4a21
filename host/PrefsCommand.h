#pragma once

#include "host/HostOptions.h"

#include <iosfwd>
#include <string>

namespace host {

// `glubbara prefs list | get KEY | reset`: reads or clears the saved state of the data folder.
// list and get open it read-only and change nothing on disk: a store that cannot be read is
// reported (1), never shown as empty nor moved aside; a missing one holds nothing. reset clears
// both stores, or fails (1) and clears nothing. A config the store needs that cannot be used, a
// KEY with list or reset, or an unknown action: 2. Errors go to `err`; the overload without it
// writes them to `out`.
int RunPrefsCommand(const HostOptions& options, const std::string& action, const std::string& key,
                    std::ostream& out, std::ostream& err);
int RunPrefsCommand(const HostOptions& options, const std::string& action, const std::string& key,
                    std::ostream& out);

// `glubbara prefs set KEY VALUE [--type int|float|string] [--obscured]`: one value written into
// the saved state, to prepare a save. Without a type, a whole number is an int, another number
// a float, anything else a string; obscured values are ints only.
struct PrefsSetRequest {
    std::string key;
    std::string value;
    std::string type;  // "int", "float", "string"; empty: from the value
    bool obscured = false;
};

// Prints the entry as `prefs get` would; 0 when written, 2 for a bad value (nothing is opened)
// or a config the store needs that cannot be used, 1 when the store cannot be written. Errors go
// to `err`.
int RunPrefsSet(const HostOptions& options, const PrefsSetRequest& request, std::ostream& out,
                std::ostream& err);

}  // namespace host
