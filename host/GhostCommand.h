#pragma once

#include "host/HostOptions.h"

#include <iosfwd>
#include <string>

namespace host {

// `glubbara ghost export LEVEL FILE`: writes the level's best recorded run to FILE, as it is kept
// in the saved state (a versioned, checked file). 1 when there is none or FILE cannot be written.
int RunGhostExport(const HostOptions& options, int level, const std::string& file,
                   std::ostream& out, std::ostream& err);

// `glubbara ghost import FILE`: keeps the run of FILE as its level's imported run, which races
// beside the player's own. A file that is not a run of this game, too large, cut short, damaged,
// edited or of a level the game does not have is refused (2) and nothing changes.
int RunGhostImport(const HostOptions& options, const std::string& file, std::ostream& out,
                   std::ostream& err);

// `glubbara replay LEVEL --headless`: plays the level's best run on the virtual clock and prints
// its time; 1 when the level has no run.
int RunReplayHeadless(const HostOptions& options, int level, std::ostream& out, std::ostream& err);

// The scene a replay of `level` plays, once the replay is armed; empty (with the reason in
// `why`) when the level has no stored run.
std::string PrepareReplay(const HostOptions& options, int level, std::string& why);

}  // namespace host
