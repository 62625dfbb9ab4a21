#pragma once

#include "host/HostOptions.h"

#include <iosfwd>
#include <string>

namespace host {

// `glubbara prefs list | get KEY | reset`: reads or clears the saved state of the data folder.
int RunPrefsCommand(const HostOptions& options, const std::string& action, const std::string& key,
                    std::ostream& out);

}  // namespace host
