#pragma once

#include "host/HostOptions.h"

#include <iosfwd>

namespace host {

// `glubbara analytics tail [-n N]`: the last N events of the data folder's analytics log, one a
// line: time, service, name, parameter; an event the catalogue does not know is marked. Reads
// only. 0 when shown, 1 when there is no log to read.
int RunAnalyticsTail(const HostOptions& options, int lines, std::ostream& out, std::ostream& err);

}  // namespace host
