#pragma once

#include "host/HostOptions.h"

#include <iosfwd>

namespace host {

// `glubbara text N [--lang LANGUAGE]` and `glubbara text --check`: the translator's tool. An
// entry outside the table, or a content folder that is not there: 2, with the reason on `err`.
int RunTextCommand(const HostOptions& options, bool check, int entry, std::ostream& out,
                   std::ostream& err);
int RunTextCommand(const HostOptions& options, bool check, int entry, std::ostream& out);

}  // namespace host
