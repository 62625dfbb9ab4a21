/*
 * Keeps a player's profile, scores and unlocks in one SQLite database and ranks the scores
 * together with rivals taken from the options. Open prepares the statements that the other methods
 * share, and a non-null db_ means that all of them are ready. The database work is done inside
 * each call, on the caller's thread, and the result is then handed to GamesAnswers::Post for the
 * callback. Authenticate has to be answered with success before scores or progress are accepted,
 * while boards can be read without it. The two screens skip the callbacks and open an overlay from
 * the same queries.
 */
#include "engine/platform/LocalGamesService.h"

#include "engine/core/Log.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/GamesAnswers.h"
#include "engine/platform/GamesOverlay.h"
#include "engine/prefs/SqliteStatement.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// Run at each open, so every statement must be harmless on a database that already has its tables.
// IF NOT EXISTS leaves an existing table as it is: a column changed here does not reach files made
// earlier. The key on (id, user) is what lets a repeated unlock be ignored, while scores has no
// key and keeps every post.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS profile (
    id TEXT PRIMARY KEY NOT NULL,
    name TEXT NOT NULL,
    signed_in_at INTEGER NOT NULL
) STRICT;
CREATE TABLE IF NOT EXISTS scores (
    board TEXT NOT NULL,
    user TEXT NOT NULL,
    value INTEGER NOT NULL,
    posted_at INTEGER NOT NULL
) STRICT;
CREATE INDEX IF NOT EXISTS scores_by_board ON scores (board, posted_at);
CREATE TABLE IF NOT EXISTS achievements (
    id TEXT NOT NULL,
    user TEXT NOT NULL,
    unlocked_at INTEGER NOT NULL,
    PRIMARY KEY (id, user)
) STRICT;
)sql";

// How long SQLite waits for another connection's lock before a statement fails; the caller is held
// up for that time.
constexpr int kBusyTimeoutMs = 2000;
constexpr double kUnlocked = 100.0;
// The prefixes keep rival ids and player ids apart. A rival's id is its index in the options, such
// as rival:0, which NameOf turns back into a name.
constexpr const char* kRivalPrefix = "rival:";
constexpr const char* kUserPrefix = "local:";
// How much slower each rival is than the one before it, and the spread of their milliseconds.
constexpr double kRivalStep = 0.07;
// The modulus of the hash, so the added time is 0 to 899 ms.
constexpr std::uint32_t kRivalJitterMs = 900;

// Times are stored as whole milliseconds since the epoch. The cast drops any finer part, so a time
// read back can differ from the original by less than a millisecond.
std::int64_t ToMillis(Instant time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

Instant FromMillis(std::int64_t millis) {
    return Instant(
        std::chrono::duration_cast<Instant::duration>(std::chrono::milliseconds(millis)));
}

// A small fixed hash (FNV-1a), so a rival's time is the same on every machine and run.
std::uint32_t Hash(std::string_view text, std::uint32_t salt) {
    // The salt goes in before the first character, so one name hashes differently for each board.
    std::uint32_t h = 2166136261u ^ salt;
    for (unsigned char c : text) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

// The account entry comes first and USER is the fallback for a user id without one. The entry
// belongs to the C library and a later lookup may overwrite it, so the name is returned as a copy.
// The result is never empty, which keeps the user id from being a bare prefix.
std::string LoginName() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name) {
        return entry->pw_name;
    }
    if (const char* user = std::getenv("USER"); user && *user) {
        return user;
    }
    return "player";
}

// Score values are times in milliseconds: 83456 reads as 83.456 s.
std::string Seconds(std::int64_t millis) {
    return fmt::format("{:.3f} s", static_cast<double>(millis) / 1000.0);
}

}  // namespace

// All statements belong to the one connection in db_ and have to be gone before it is closed.
struct LocalGamesService::Statements {
    SqliteStatement upsertProfile;
    SqliteStatement selectName;
    SqliteStatement insertScore;
    SqliteStatement selectScores;
    SqliteStatement insertAchievement;
    SqliteStatement selectAchievements;
};

// The statements object must exist before Open, which fills it in place.
LocalGamesService::LocalGamesService(Options options)
    : options_(std::move(options)), statements_(std::make_unique<Statements>()) {
    if (options_.playerName.empty()) {
        options_.playerName = MachineUserName();
    }
    // The id comes from the login and not from the player's name, so renaming the profile keeps
    // its scores and unlocks.
    userId_ = kUserPrefix + LoginName();
    Open();
}

LocalGamesService::~LocalGamesService() {
    // Statements go first: sqlite3_close refuses a connection that still has unfinalised ones and
    // would leave it open.
    statements_.reset();
    if (db_) {
        sqlite3_close(db_);
    }
}

void LocalGamesService::Open() {
    const std::string name = options_.file.empty() ? ":memory:" : options_.file.string();
    if (!options_.file.empty()) {
        std::error_code error;
        // The error is not looked at here, because a folder that cannot be made shows up as a
        // failed open below.
        std::filesystem::create_directories(options_.file.parent_path(), error);
    }
    sqlite3* db = nullptr;
    int code =
        sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // The result is left out of code on purpose: a database that cannot use WAL, such as one
        // in memory, works in its own journal mode.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
        code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    }
    Statements& s = *statements_;
    // The parameter numbers and column order here are relied on by the Bind and Column calls in
    // the methods below, so both sides have to change together. Parameters count from 1, columns
    // from 0.
    const std::pair<SqliteStatement*, const char*> prepared[] = {
        {&s.upsertProfile,
         "INSERT INTO profile (id, name, signed_in_at) VALUES (?1, ?2, ?3) ON CONFLICT (id) DO "
         "UPDATE SET name = excluded.name, signed_in_at = excluded.signed_in_at"},
        {&s.selectName, "SELECT name FROM profile WHERE id = ?1"},
        {&s.insertScore,
         "INSERT INTO scores (board, user, value, posted_at) VALUES (?1, ?2, ?3, ?4)"},
        {&s.selectScores,
         "SELECT user, value, posted_at FROM scores WHERE board = ?1 AND posted_at >= ?2 "
         "ORDER BY rowid"},
        {&s.insertAchievement,
         "INSERT OR IGNORE INTO achievements (id, user, unlocked_at) VALUES (?1, ?2, ?3)"},
        {&s.selectAchievements, "SELECT id, unlocked_at FROM achievements WHERE user = ?1"},
    };
    // Stops at the first failure, so that code and the connection's error message still describe
    // it. After a failed open nothing is prepared at all.
    for (const auto& [statement, sql] : prepared) {
        if (code != SQLITE_OK) {
            break;
        }
        code = statement->Prepare(db, sql);
    }
    if (code != SQLITE_OK) {
        // Without its store the service is out of reach: sign-in fails and the game goes on.
        Log::Warning("games service: cannot use {}: {}", name,
                     db ? sqlite3_errmsg(db) : "no memory");
        // The message is read before this point, as it belongs to the connection. Replacing the
        // object drops the statements already prepared, so the close can succeed. SQLite may hand
        // out a connection even when opening fails, which is why it is closed here too, and
        // closing null does nothing.
        statements_ = std::make_unique<Statements>();
        sqlite3_close(db);
        return;
    }
    // Set only after everything worked, so the other methods need to test nothing but db_.
    db_ = db;
}

// Missing keys fall back to empty lists and strings, but a rival name or time of the wrong JSON
// type throws. The order of the boards matters, since the rivals' times are matched to them by
// position.
LocalGamesService::Options LocalGamesService::FromConfig(const nlohmann::json& config) {
    Options options;
    for (const nlohmann::json& board : config.value("leaderboards", nlohmann::json::array())) {
        options.boards.emplace_back(board.value("id", ""), board.value("title", ""));
    }
    for (const nlohmann::json& achievement :
         config.value("achievements", nlohmann::json::array())) {
        options.achievements.emplace_back(achievement.value("id", ""),
                                          achievement.value("title", ""));
    }
    const nlohmann::json rivals = config.value("rivals", nlohmann::json::object());
    const nlohmann::json names = rivals.value("names", nlohmann::json::array());
    const nlohmann::json seconds = rivals.value("seconds", nlohmann::json::array());
    for (size_t i = 0; i < names.size(); ++i) {
        Rival rival{names[i].get<std::string>(), {}};
        for (size_t board = 0; board < seconds.size(); ++board) {
            // Each rival adds another 7% of the board's base time, not 7% of the rival before it.
            // With a base of 30 s the third rival, i = 2, gets about 34200 ms plus its jitter of
            // up to 899 ms.
            const double base =
                seconds[board].get<double>() * 1000.0 * (1.0 + kRivalStep * static_cast<double>(i));
            rival.values.push_back(static_cast<std::int64_t>(base) +
                                   Hash(rival.name, static_cast<std::uint32_t>(board)) %
                                       kRivalJitterMs);
        }
        options.rivals.push_back(std::move(rival));
    }
    return options;
}

std::string LocalGamesService::MachineUserName() {
    if (const char* name = std::getenv(kNameVariable); name && *name) {
        return name;
    }
    if (const passwd* entry = getpwuid(getuid())) {
        // The account's full name comes first in its comment field.
        if (entry->pw_gecos && *entry->pw_gecos) {
            std::string full = entry->pw_gecos;
            // With no comma, find gives npos and substr keeps the whole field. A field that starts
            // with a comma gives an empty name and falls through to the login.
            full = full.substr(0, full.find(','));
            if (!full.empty()) {
                return full;
            }
        }
    }
    const std::string login = LoginName();
    return login.empty() ? "Player" : login;
}

// Empty until sign-in is answered, although userId_ is known from the constructor on.
std::string LocalGamesService::LocalUserId() const {
    return signedIn_ ? userId_ : std::string();
}

// Signs in by writing the profile row, so a store that cannot be written means no sign-in. A later
// sign-in updates the name and time of the same row.
void LocalGamesService::Authenticate(std::function<void(bool)> done) {
    bool ok = false;
    if (db_) {
        SqliteStatement& upsert = statements_->upsertProfile;
        SqliteStatement::Use use(upsert);
        upsert.BindText(1, userId_);
        upsert.BindText(2, options_.playerName);
        upsert.BindInt(3, ToMillis(Clocks::Trusted().Now()));
        ok = upsert.Step() == SQLITE_DONE;
    }
    GamesAnswers::Post([this, ok, done = std::move(done)] {
        // Changed only when the answer is delivered, so reports made before then are still
        // refused. A later failed attempt does not sign the player out.
        signedIn_ = signedIn_ || ok;
        if (done) {
            done(ok);
        }
    });
}

void LocalGamesService::ReportProgress(const std::string& achievement, double progress,
                                       std::function<void(bool)> done) {
    bool ok = signedIn_ && db_ && !achievement.empty();
    // Partial progress is accepted but not stored: 40 answers true and writes nothing, 100 writes
    // the unlock. A second unlock is ignored by the insert, which still answers true and keeps the
    // first time.
    if (ok && progress >= kUnlocked) {
        SqliteStatement& insert = statements_->insertAchievement;
        SqliteStatement::Use use(insert);
        insert.BindText(1, achievement);
        insert.BindText(2, userId_);
        insert.BindInt(3, ToMillis(Clocks::Trusted().Now()));
        ok = insert.Step() == SQLITE_DONE;
    }
    GamesAnswers::Post([ok, done = std::move(done)] {
        if (done) {
            done(ok);
        }
    });
}

void LocalGamesService::ReportScore(std::int64_t value, const std::string& board,
                                    std::function<void(bool)> done) {
    // Without sign-in, a store or a board id, nothing is written and the answer is false.
    bool ok = signedIn_ && db_ && !board.empty();
    if (ok) {
        SqliteStatement& insert = statements_->insertScore;
        SqliteStatement::Use use(insert);
        insert.BindText(1, board);
        insert.BindText(2, userId_);
        insert.BindInt(3, value);
        insert.BindInt(4, ToMillis(Clocks::Trusted().Now()));
        ok = insert.Step() == SQLITE_DONE;
    }
    GamesAnswers::Post([ok, done = std::move(done)] {
        if (done) {
            done(ok);
        }
    });
}

// Gathers the rivals and the stored scores of one board and leaves their ordering to
// GamesBoard::Rank. Without a database the rivals alone are ranked.
std::vector<GamesScore> LocalGamesService::Ranked(const std::string& board,
                                                  GamesTimeSpan span) const {
    const Instant since = GamesBoard::SpanStart(span, Clocks::Trusted().Now());
    std::vector<GamesPostedScore> posted;
    // Rivals are always in the running: their times count from the start of every span.
    for (size_t b = 0; b < options_.boards.size(); ++b) {
        if (options_.boards[b].first != board) {
            continue;
        }
        for (size_t r = 0; r < options_.rivals.size(); ++r) {
            // A rival with fewer times than there are boards is left out of the later ones.
            if (b < options_.rivals[r].values.size()) {
                posted.push_back(
                    {kRivalPrefix + std::to_string(r), options_.rivals[r].values[b], since});
            }
        }
    }
    if (db_) {
        SqliteStatement& select = statements_->selectScores;
        SqliteStatement::Use use(select);
        select.BindText(1, board);
        // An open-ended span is bound as the smallest integer, so that every stored row passes the
        // posted_at test.
        select.BindInt(2, since == Instant::min() ? std::numeric_limits<std::int64_t>::min()
                                                  : ToMillis(since));
        while (select.Step() == SQLITE_ROW) {
            posted.push_back(
                {select.ColumnText(0), select.ColumnInt(1), FromMillis(select.ColumnInt(2))});
        }
    }
    return GamesBoard::Rank(posted, since);
}

void LocalGamesService::LoadScores(const std::string& board, GamesTimeSpan span, int rows,
                                   std::function<void(GamesScorePage)> done) {
    GamesScorePage page;
    page.scores = Ranked(board, span);
    // Counted before the cut below: 14 ranked scores with 10 rows asked give 10 scores and a count
    // of 14. A negative number of rows counts as 0.
    page.approximateCount = static_cast<std::int64_t>(page.scores.size());
    page.scores.resize(std::min(page.scores.size(), static_cast<size_t>(std::max(rows, 0))));
    GamesAnswers::Post([page = std::move(page), done = std::move(done)] { done(page); });
}

std::string LocalGamesService::NameOf(const std::string& id) const {
    if (id.starts_with(kRivalPrefix)) {
        const std::string index = id.substr(std::char_traits<char>::length(kRivalPrefix));
        char* end = nullptr;
        const unsigned long r = std::strtoul(index.c_str(), &end, 10);
        // The whole rest of the id has to be a number within the list, so rival: alone, rival:2x
        // or an index past the end gives an empty name.
        if (!index.empty() && *end == '\0' && r < options_.rivals.size()) {
            return options_.rivals[r].name;
        }
        return {};
    }
    if (!db_) {
        return {};
    }
    SqliteStatement& select = statements_->selectName;
    SqliteStatement::Use use(select);
    select.BindText(1, id);
    return select.Step() == SQLITE_ROW ? select.ColumnText(0) : std::string();
}

void LocalGamesService::LoadUsers(const std::vector<std::string>& ids,
                                  std::function<void(std::vector<GamesProfile>)> done) {
    std::vector<GamesProfile> found;
    for (const std::string& id : ids) {
        // Unknown ids are skipped, so the answer can be shorter than the request; match the
        // profiles by id and not by position.
        if (std::string name = NameOf(id); !name.empty()) {
            found.push_back({id, std::move(name)});
        }
    }
    GamesAnswers::Post([found = std::move(found), done = std::move(done)] { done(found); });
}

// The rank is the one among all entries of the span, rivals included. The answer is empty when the
// player is not signed in or has no score in it.
void LocalGamesService::LoadPlayerScore(const std::string& board, GamesTimeSpan span,
                                        std::function<void(std::optional<GamesScore>)> done) {
    std::optional<GamesScore> mine;
    if (signedIn_) {
        for (const GamesScore& score : Ranked(board, span)) {
            if (score.userId == userId_) {
                mine = score;
                break;
            }
        }
    }
    GamesAnswers::Post([mine, done = std::move(done)] { done(mine); });
}

std::map<std::string, Instant> LocalGamesService::Unlocked() const {
    std::map<std::string, Instant> unlocked;
    if (!db_) {
        return unlocked;
    }
    SqliteStatement& select = statements_->selectAchievements;
    SqliteStatement::Use use(select);
    select.BindText(1, userId_);
    while (select.Step() == SQLITE_ROW) {
        unlocked.emplace(select.ColumnText(0), FromMillis(select.ColumnInt(1)));
    }
    return unlocked;
}

std::vector<GamesPostedScore> LocalGamesService::Posted(const std::string& board) const {
    std::vector<GamesPostedScore> posted;
    if (!db_) {
        return posted;
    }
    SqliteStatement& select = statements_->selectScores;
    SqliteStatement::Use use(select);
    select.BindText(1, board);
    // Shares its query with Ranked; the smallest bound takes in all times, and the rows of other
    // users are dropped in the loop.
    select.BindInt(2, std::numeric_limits<std::int64_t>::min());
    while (select.Step() == SQLITE_ROW) {
        if (select.ColumnText(0) == userId_) {
            posted.push_back(
                {select.ColumnText(0), select.ColumnInt(1), FromMillis(select.ColumnInt(2))});
        }
    }
    return posted;
}

// Lists the configured achievements in their order, with + and the day for an unlocked one and -
// for the rest.
void LocalGamesService::ShowAchievementsUI() {
    const std::map<std::string, Instant> unlocked = Unlocked();
    std::vector<std::string> lines;
    for (const auto& [id, title] : options_.achievements) {
        const auto found = unlocked.find(id);
        const std::string shown = title.empty() ? id : title;
        if (found == unlocked.end()) {
            lines.push_back(fmt::format("-  {}", shown));
        } else {
            // Rounds down to the start of the day, as a calendar date can only be made from whole
            // days. The day is in UTC.
            const auto day = std::chrono::floor<std::chrono::days>(found->second);
            const std::chrono::year_month_day date{day};
            lines.push_back(fmt::format(
                "+  {}\t{:04}-{:02}-{:02}", shown, static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())));
        }
    }
    GamesOverlay::Open(fmt::format("{}/{}", unlocked.size(), options_.achievements.size()), lines);
}

void LocalGamesService::ShowLeaderboardUI(const std::string& board) {
    std::string title = board;
    // The id stays as the heading when the board is unknown or has no title.
    for (const auto& [id, name] : options_.boards) {
        if (id == board && !name.empty()) {
            title = name;
        }
    }
    std::vector<std::string> lines;
    const std::vector<GamesScore> ranked = Ranked(board, GamesTimeSpan::AllTime);
    constexpr size_t kTop = 10;
    for (size_t i = 0; i < ranked.size() && i < kTop; ++i) {
        lines.push_back(fmt::format("{}.  {}\t{}", ranked[i].rank, NameOf(ranked[i].userId),
                                    Seconds(ranked[i].value)));
    }
    // The player's own place, when the top rows do not show it.
    for (size_t i = kTop; i < ranked.size(); ++i) {
        if (ranked[i].userId == userId_) {
            lines.push_back(fmt::format("{}.  {}\t{}", ranked[i].rank, options_.playerName,
                                        Seconds(ranked[i].value)));
        }
    }
    GamesOverlay::Open(title, lines);
}

}  // namespace engine
