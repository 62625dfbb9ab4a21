#include "host/TextCommand.h"

#include "game/i18n/TextTool.h"
#include "host/GameHost.h"

#include <optional>

namespace host {

int RunTextCommand(const HostOptions& options, bool check, int entry, std::ostream& out) {
    GameHost host(options);
    if (check) {
        return game::TextTool::Check(host.options().contentDir, out);
    }
    std::optional<std::string> language;
    if (!options.language.empty()) {
        language = options.language;
    }
    game::TextTool::Print(entry, language, out);
    return 0;
}

}  // namespace host
