#include "engine/prefs/PrefsFile.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteStatement.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>

namespace engine {
namespace {

// STRICT matters for `value ANY`: in an ordinary table that column would have numeric affinity
// and turn the string "12" into the int 12. Here every value keeps the type it was set with.
// Created in one transaction, so a store never has one table without the other.
constexpr const char* kSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS plain (
    key TEXT PRIMARY KEY NOT NULL,
    value ANY
) STRICT, WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS obscured (
    key TEXT PRIMARY KEY NOT NULL,
    nonce INTEGER NOT NULL,
    masked INTEGER NOT NULL,
    tag BLOB NOT NULL
) STRICT, WITHOUT ROWID;
PRAGMA user_version = 1;
COMMIT;
)sql";

// Recorded runs came after the first stores were written: a store from before them gains the
// table when it is next opened to write, and a read-only look at one simply finds no runs.
constexpr const char* kRunsSchema = R"sql(
CREATE TABLE IF NOT EXISTS runs (
    level INTEGER NOT NULL,
    kind TEXT NOT NULL,
    time_ms INTEGER NOT NULL,
    recorded_at INTEGER NOT NULL,
    content_version TEXT NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY (level, kind)
) STRICT, WITHOUT ROWID;
)sql";

// How long a call waits for another process (the prefs command) to release the file.
constexpr int kBusyTimeoutMs = 2000;

bool MeansBroken(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// An SQLite URI of `file` opened read-only. '%', '?' and '#' would end or escape the path part.
std::string ReadOnlyUri(const std::filesystem::path& file, bool immutable) {
    // An empty authority ("file://" then "/path"), so that a path starting "//" is not a host.
    std::string uri = file.is_absolute() ? "file://" : "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

}  // namespace

PrefsFile::PrefsFile(const std::filesystem::path& file, std::span<const char* const> statements,
                     Access access)
    : file_(file), statements_(statements) {
    if (file_.empty()) {
        OpenInMemory();
    } else if (access == Access::ReadOnly) {
        OpenReadOnly();
    } else {
        OpenReadWrite();
    }
}

void PrefsFile::OpenReadWrite() {
    Attempt attempt = TryOpen(file_.string(), Open::ReadWrite);
    if (attempt.outcome == Outcome::Broken) {
        std::filesystem::path aside;
        std::string error;
        if (!SetAside(aside, error)) {
            Log::Error(
                "prefs: {} is not a readable store ({}) and could not be moved aside ({}); "
                "keeping this session's values in memory only",
                file_.string(), attempt.reason, error);
            problem_ = fmt::format("not a readable store ({}) and it could not be moved aside ({})",
                                   attempt.reason, error);
            OpenInMemory();
            state_ = State::Unusable;
            return;
        }
        Log::Warning(
            "prefs: {} is not a readable store ({}); kept it as {} and started a fresh "
            "store",
            file_.string(), attempt.reason, aside.string());
        keptAside_ = aside;
        attempt = TryOpen(file_.string(), Open::ReadWrite);
    }
    if (attempt.outcome != Outcome::Ready) {
        Log::Error("prefs: cannot use {} ({}); keeping this session's values in memory only",
                   file_.string(), attempt.reason);
        problem_ = attempt.reason;
        OpenInMemory();
        state_ = State::Unusable;
        return;
    }
    persistent_ = true;
}

// Reads and changes nothing on disk, not even beside the file: a damaged store stays where it is
// for the game to keep aside when it next runs.
void PrefsFile::OpenReadOnly() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found && ec != std::errc::not_a_directory) {
        state_ = State::Missing;
        return;
    }
    state_ = State::Unusable;
    if (ec == std::errc::not_a_directory) {
        problem_ = "a part of its path is a file, not a folder";
        return;
    }
    if (ec) {
        problem_ = ec.message();
        return;
    }
    if (!fs::is_regular_file(status)) {
        problem_ = "it is not a file";
        return;
    }
    // A store closed cleanly has no journal beside it and the file holds every value, so it is
    // read as immutable: SQLite then needs no shared-memory index, which a folder the player
    // cannot write would not let it create. A journal means a game is running or was killed and
    // holds the latest values, so that store is read through SQLite's usual locks.
    const bool journal =
        fs::exists(WithSuffix(file_, "-wal"), ec) || fs::exists(WithSuffix(file_, "-journal"), ec);
    Attempt attempt = TryOpen(ReadOnlyUri(file_, /*immutable=*/!journal), Open::ReadOnly);
    if (attempt.outcome == Outcome::Broken) {
        problem_ = fmt::format("not a readable store ({})", attempt.reason);
        return;
    }
    if (attempt.outcome != Outcome::Ready) {
        problem_ = attempt.reason;
        return;
    }
    if (fresh_) {
        Close();
        state_ = State::Missing;
        return;
    }
    state_ = State::Opened;
}

PrefsFile::~PrefsFile() {
    Close();
}

void PrefsFile::Close() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsFile::OpenInMemory() {
    Attempt attempt = TryOpen(":memory:", Open::InMemory);
    if (attempt.outcome != Outcome::Ready) {
        // Every call then returns its default; nothing else can be done without memory.
        Log::Error("prefs: cannot start an in-memory store ({})", attempt.reason);
    }
    persistent_ = false;
}

PrefsFile::Attempt PrefsFile::TryOpen(const std::string& name, Open open) {
    const int flags = open == Open::ReadOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                             : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        return Fail(Outcome::Unusable, code, "open");
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be ours, nothing may change it or the journal beside it: a
    // checkpoint on close would fold the journal in (or delete it) before it is kept aside.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first read of the header: a file that is not a database fails here. A truncated or
    // damaged one may open and fail only later, so check the whole of it now, while it can still
    // be kept aside; the store is small, so this is quick.
    std::string check;
    if (Attempt a = Run("PRAGMA quick_check", "check", &check); a.outcome != Outcome::Ready) {
        return a;
    }
    if (check != "ok") {
        Close();
        return {Outcome::Broken, "check: " + check};
    }
    std::string objects;
    if (Attempt a = Run("SELECT count(*) FROM sqlite_schema", "schema", &objects);
        a.outcome != Outcome::Ready) {
        return a;
    }
    fresh_ = objects == "0";
    if (open == Open::ReadOnly) {
        // Nothing below may write; a file without tables holds nothing to check.
        return fresh_ ? Attempt{} : CheckStatements();
    }
    if (!fresh_) {
        // A database, but perhaps not ours: the store's statements must fit its tables.
        if (Attempt a = CheckStatements(); a.outcome != Outcome::Ready) {
            return a;
        }
    }

    std::string mode;
    if (Attempt a = Run("PRAGMA journal_mode = WAL", "journal", &mode);
        a.outcome != Outcome::Ready) {
        return a;
    }
    if (open != Open::InMemory && mode != "wal") {
        // Still durable with FULL below, only slower; some file systems lack shared memory.
        Log::Warning("prefs: {} runs in journal mode \"{}\", not WAL", name, mode);
    }
    // WAL with FULL syncs the journal at every commit, so a set that has returned survives a
    // power cut too, not only a killed process (NORMAL would only promise the latter). The game
    // writes a few keys per player action, so one sync each is affordable.
    if (Attempt a = Run("PRAGMA synchronous = FULL", "synchronous"); a.outcome != Outcome::Ready) {
        return a;
    }
    if (fresh_) {
        char* error = nullptr;
        code = sqlite3_exec(db_, kSchema, nullptr, nullptr, &error);
        if (code != SQLITE_OK) {
            Attempt attempt{Outcome::Unusable,
                            fmt::format("schema: {}", error ? error : sqlite3_errstr(code))};
            sqlite3_free(error);
            Close();
            return attempt;
        }
    }
    {
        char* error = nullptr;
        code = sqlite3_exec(db_, kRunsSchema, nullptr, nullptr, &error);
        if (code != SQLITE_OK) {
            Attempt attempt{Outcome::Unusable,
                            fmt::format("runs: {}", error ? error : sqlite3_errstr(code))};
            sqlite3_free(error);
            Close();
            return attempt;
        }
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

PrefsFile::Attempt PrefsFile::Run(const char* sql, const char* stage, std::string* firstText) {
    SqliteStatement statement;
    int code = statement.Prepare(db_, sql);
    if (code == SQLITE_OK) {
        code = statement.Step();
        if (code == SQLITE_ROW && firstText) {
            *firstText = statement.ColumnText(0);
        }
        while (code == SQLITE_ROW) {
            code = statement.Step();
        }
    }
    if (code != SQLITE_OK && code != SQLITE_DONE) {
        statement = {};
        return Fail(MeansBroken(code) ? Outcome::Broken : Outcome::Unusable, code, stage);
    }
    return {};
}

PrefsFile::Attempt PrefsFile::CheckStatements() {
    for (const char* sql : statements_) {
        SqliteStatement statement;
        int code = statement.Prepare(db_, sql);
        if (code != SQLITE_OK) {
            // "No such table" and the like: a database, but not a store of ours.
            bool broken = MeansBroken(code) || (code & 0xff) == SQLITE_ERROR;
            statement = {};
            return Fail(broken ? Outcome::Broken : Outcome::Unusable, code, "prepare");
        }
    }
    return {};
}

PrefsFile::Attempt PrefsFile::Fail(Outcome outcome, int code, const char* stage) {
    Attempt attempt{outcome,
                    fmt::format("{}: {}", stage, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code))};
    Close();
    return attempt;
}

// Renames the file (and its journal) to the first free "<file>.broken-<n>". The shared-memory
// index is only a cache of the journal, so it is removed rather than kept.
bool PrefsFile::SetAside(std::filesystem::path& aside, std::string& error) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path wal = file_;
    wal += "-wal";
    fs::path shm = file_;
    shm += "-shm";
    for (int n = 1; n < 100000; ++n) {
        aside = file_;
        aside += fmt::format(".broken-{}", n);
        fs::path asideWal = aside;
        asideWal += "-wal";
        if (fs::exists(fs::symlink_status(aside, ec)) ||
            fs::exists(fs::symlink_status(asideWal, ec))) {
            continue;
        }
        fs::rename(file_, aside, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        if (fs::exists(wal, ec)) {
            fs::rename(wal, asideWal, ec);
            if (ec) {
                // A stale journal next to a fresh file would be replayed into it.
                error = fmt::format("{} was moved but {}: {}", aside.string(), wal.string(),
                                    ec.message());
                return false;
            }
        }
        fs::remove(shm, ec);
        return true;
    }
    error = "no free name";
    return false;
}

}  // namespace engine
