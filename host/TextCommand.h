#pragma once

#include "host/HostOptions.h"

#include <iosfwd>

namespace host {

// `glubbara text N [--lang LANGUAGE]` and `glubbara text --check`: the translator's tool.
int RunTextCommand(const HostOptions& options, bool check, int entry, std::ostream& out);

}  // namespace host
