#pragma once

#include "host/HostOptions.h"

#include <iosfwd>
#include <string>

namespace host {

// `glubbara prefs list | get KEY | reset`: reads or clears the saved state of the data folder.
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

// Prints the entry as `prefs get` would; 0 when written, 2 for a bad value (nothing is opened),
// 1 when the store cannot be written. Errors go to `err`.
int RunPrefsSet(const HostOptions& options, const PrefsSetRequest& request, std::ostream& out,
                std::ostream& err);

}  // namespace host
