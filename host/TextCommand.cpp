/*
 * Runs the translator's command in order: it refuses a bad entry, builds a host that loads the
 * content, then either checks the texts or prints one entry.
 */
#include "host/TextCommand.h"

#include "engine/data/ContentError.h"
#include "game/i18n/LanguageScript.h"
#include "game/i18n/TextTool.h"
#include "host/GameHost.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <optional>

namespace host {

int RunTextCommand(const HostOptions& options, bool check, int entry, std::ostream& out) {
    return RunTextCommand(options, check, entry, out, out);
}

int RunTextCommand(const HostOptions& options, bool check, int entry, std::ostream& out,
                   std::ostream& err) {
    // The game shows "..." for an entry outside its table; a translator asking for one has a typo.
    const int entries = game::LanguageScript().size;
    // Tested before the host is built, so a typo loads no content. With a table of 40 entries, 39
    // passes and 40 returns 2; a check ignores the entry.
    if (!check && (entry < 0 || entry >= entries)) {
        fmt::print(err, "text: entry {} is outside the table (0 to {})\n", entry, entries - 1);
        return 2;
    }
    // The optional lets construction sit inside the try while the host outlives it.
    std::optional<GameHost> host;
    try {
        host.emplace(options, HostUse::ReadContent);
    } catch (const engine::ContentError& e) {
        fmt::print(err, "text: {}\n", e.what());
        return 2;
    }
    if (check) {
        return game::TextTool::Check(host->options().contentDir, out);
    }
    std::optional<std::string> language;
    if (!options.language.empty()) {
        language = options.language;
    }
    game::TextTool::Print(entry, language, out);
    return 0;
}

}  // namespace host
