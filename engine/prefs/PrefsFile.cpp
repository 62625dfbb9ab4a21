#include "engine/prefs/PrefsFile.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteStatement.h"

#include <fmt/format.h>
#include <sqlite3.h>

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

// How long a call waits for another process (the prefs command) to release the file.
constexpr int kBusyTimeoutMs = 2000;

bool MeansBroken(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

PrefsFile::PrefsFile(const std::filesystem::path& file, std::span<const char* const> statements)
    : file_(file), statements_(statements) {
    if (file_.empty()) {
        OpenInMemory();
        return;
    }
    Attempt attempt = TryOpen(file_.string(), /*inMemory=*/false);
    if (attempt.outcome == Outcome::Broken) {
        std::filesystem::path aside;
        std::string error;
        if (!SetAside(aside, error)) {
            Log::Error(
                "prefs: {} is not a readable store ({}) and could not be moved aside ({}); "
                "keeping this session's values in memory only",
                file_.string(), attempt.reason, error);
            OpenInMemory();
            return;
        }
        Log::Warning(
            "prefs: {} is not a readable store ({}); kept it as {} and started a fresh "
            "store",
            file_.string(), attempt.reason, aside.string());
        attempt = TryOpen(file_.string(), /*inMemory=*/false);
    }
    if (attempt.outcome != Outcome::Ready) {
        Log::Error("prefs: cannot use {} ({}); keeping this session's values in memory only",
                   file_.string(), attempt.reason);
        OpenInMemory();
        return;
    }
    persistent_ = true;
}

PrefsFile::~PrefsFile() {
    Close();
}

void PrefsFile::Close() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsFile::OpenInMemory() {
    Attempt attempt = TryOpen(":memory:", /*inMemory=*/true);
    if (attempt.outcome != Outcome::Ready) {
        // Every call then returns its default; nothing else can be done without memory.
        Log::Error("prefs: cannot start an in-memory store ({})", attempt.reason);
    }
    persistent_ = false;
}

PrefsFile::Attempt PrefsFile::TryOpen(const std::string& name, bool inMemory) {
    int code =
        sqlite3_open_v2(name.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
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
    const bool fresh = objects == "0";
    if (!fresh) {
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
    if (!inMemory && mode != "wal") {
        // Still durable with FULL below, only slower; some file systems lack shared memory.
        Log::Warning("prefs: {} runs in journal mode \"{}\", not WAL", name, mode);
    }
    // WAL with FULL syncs the journal at every commit, so a set that has returned survives a
    // power cut too, not only a killed process (NORMAL would only promise the latter). The game
    // writes a few keys per player action, so one sync each is affordable.
    if (Attempt a = Run("PRAGMA synchronous = FULL", "synchronous"); a.outcome != Outcome::Ready) {
        return a;
    }
    if (fresh) {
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
