/*
 * Turns a constant name or a level number into the identifier the games service expects. A level
 * is first made into a name, and names are looked up in one table, filled from the configuration
 * file on first use and again when the content path changes. Unknown names, levels out of range
 * and an unreadable file all end as an empty string.
 */
#include "game/services/GPGSIds.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonFile.h"
#include "game/progress/SavedKeys.h"

#include <map>
#include <optional>

namespace game {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Read once per content folder: tests and tools may point the process at another one.
const Table& Ids() {
    static std::optional<std::string> folder;
    static Table table;
    const std::string& content = engine::Application::contentPath();
    if (folder == content) {
        return table;
    }
    // Noted before the read, so a failed read is not repeated on each lookup: the table stays
    // empty until the path changes.
    folder = content;
    table.clear();
    const std::string file = content + "/" + GPGSIds::kConfigFile;
    try {
        const nlohmann::json& config = engine::JsonFile::ReadCached(file);
        for (const char* group : {"achievements", "leaderboards"}) {
            for (const nlohmann::json& entry : config.value(group, nlohmann::json::array())) {
                // A name listed twice keeps its last identifier.
                table[entry.value("name", "")] = entry.value("id", "");
            }
        }
    } catch (const engine::ContentError& e) {
        // Without its registration the game still plays; nothing reaches the service.
        engine::Log::Warning("games service: no identifiers: {}", e.what());
    }
    return table;
}

}  // namespace

const std::string& GPGSIds::Get(const std::string& constantName) {
    static const std::string kNone;
    const Table& ids = Ids();
    const auto found = ids.find(constantName);
    return found == ids.end() ? kNone : found->second;
}

const std::string& GPGSIds::Leaderboard(int level) {
    static const std::string kNone;
    if (level < SavedKeys::kFirstLevel || level > SavedKeys::kLastLevel) {
        return kNone;
    }
    return Get("leaderboard_ranking_" + std::to_string(level));
}

}  // namespace game
