/*
 * Keeps the game's settings in SQLite behind one mutex: typed values in the plain table, sealed
 * ints in the obscured table, and recorded runs in a third. Opening a store resolves the secret,
 * opens the file and prepares the statements once; the public methods then lock, bind, step and
 * read through those shared statements. A store whose main statements could not be prepared stays
 * usable as an object, but reads give defaults and writes are dropped. Runs have their own ready
 * flag, so a file without their table still serves the rest. A process-wide pointer names the
 * current store, with an in-memory one behind it.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/ObscuredCodec.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsSecret.h"
#include "engine/prefs/SqliteStatement.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <set>

namespace engine {
namespace {

// Indexes into kStatements, so the two lists must keep the same order: a string moved without its
// enumerator would run the wrong SQL. kStatementCount stays last, because it sizes both the SQL
// array and the prepared statements.
enum Statement {
    kSelectPlain,
    kUpsertPlain,
    kDeletePlain,
    kDeleteAllPlain,
    kSelectObscured,
    kUpsertObscured,
    kListPlain,
    kListObscured,
    kStatementCount,
};

// Keys and values only ever reach SQL as bound parameters.
constexpr std::array<const char*, kStatementCount> kStatements = {
    "SELECT value FROM plain WHERE key = ?1",
    "INSERT INTO plain (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "DELETE FROM plain WHERE key = ?1",
    "DELETE FROM plain",
    "SELECT nonce, masked, tag FROM obscured WHERE key = ?1",
    "INSERT INTO obscured (key, nonce, masked, tag) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET nonce = excluded.nonce, masked = excluded.masked, "
    "tag = excluded.tag",
    "SELECT key, value FROM plain ORDER BY key",
    "SELECT key, nonce, masked, tag FROM obscured ORDER BY key",
};

// Indexes into kRunStatements, in the same order as its strings. Both SELECTs list their columns
// in the order ReadRun reads them, so a column added to one has to be added to the other and to
// ReadRun.
enum RunStatement {
    kSelectRun,
    kUpsertRun,
    kDeleteRun,
    kListRuns,
    kRunStatementCount,
};

// Kept apart from the statements above, which decide whether a file is a store at all: a
// store written before runs were kept has no table for them until it is opened to write.
constexpr std::array<const char*, kRunStatementCount> kRunStatements = {
    "SELECT level, kind, time_ms, recorded_at, content_version, data FROM runs "
    "WHERE level = ?1 AND kind = ?2",
    "INSERT INTO runs (level, kind, time_ms, recorded_at, content_version, data) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (level, kind) DO UPDATE SET "
    "time_ms = excluded.time_ms, recorded_at = excluded.recorded_at, "
    "content_version = excluded.content_version, data = excluded.data",
    "DELETE FROM runs WHERE level = ?1 AND kind = ?2",
    "SELECT level, kind, time_ms, recorded_at, content_version, data FROM runs "
    "ORDER BY level, kind",
};

// The store names that listed entries carry, which tell two entries apart when one key exists in
// both tables.
constexpr const char* kPlainStore = "plain";
constexpr const char* kObscuredStore = "obscured";

// Not an owner. The atomic protects the pointer alone: a thread that has loaded it still relies on
// the store staying alive.
std::atomic<PrefsStore*> gCurrent{nullptr};

// Joins eight random 32-bit words into 64 hex digits. The padding keeps the length fixed, so a
// word of 0x2a adds "0000002a" rather than "2a".
std::string RandomSecret() {
    std::random_device device;
    std::string secret;
    for (int i = 0; i < 8; ++i) {
        secret += fmt::format("{:08x}", device());
    }
    return secret;
}

// Only a hand edit can put a wider number in the plain store; the game reads it as absent.
bool FitsInt(std::int64_t value) {
    // Both limits are included: 2147483647 fits, 2147483648 does not.
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// SQLite holds the float widened to a double, so 0.1f comes back as about 0.10000000149. Narrowing
// it before formatting prints "0.1" instead of that long tail.
std::string FloatText(double value) {
    // The shortest text that reads back as the same float.
    return fmt::format("{}", static_cast<float>(value));
}

}  // namespace

// The connection, the statements and the state the mutex guards. SetPlain and GetPlain take the
// mutex themselves; Write, ListAll and FindKey expect the caller to hold it. The mutex is not
// recursive, so calling one of the first pair with the lock held would hang or worse.
struct PrefsStore::Impl {
    PrefsFile file;
    ObscuredCodec codec;
    // Declared after the file, so that they are finalized before it closes.
    std::array<SqliteStatement, kStatementCount> statements;
    // Declared after the file for the same reason as the statements above.
    std::array<SqliteStatement, kRunStatementCount> runStatements;
    // Whether the file has the runs table (every store opened to write does).
    bool runsReady = false;
    // The file's connection once every statement is ready; null when the store cannot work.
    sqlite3* db = nullptr;
    // Starts as the file's own problem and is replaced when a statement cannot be prepared.
    std::string problem;

    // Covers more than the connection: a prepared statement carries its bound values and current
    // row between calls, so two threads using one would mix their keys and results.
    std::mutex mutex;
    // Keys whose failed check has been logged. The transparent comparison lets find() take a
    // string_view without building a string.
    std::set<std::string, std::less<>> reportedTampered;
    // Seeded once when the store opens; each seal draws the next 64-bit number from it, under the
    // mutex because drawing changes the generator.
    std::mt19937_64 nonces;

    Impl(const std::filesystem::path& path, std::string_view secret, Access access)
        : file(path, kStatements, access),
          codec(secret),
          problem(file.Problem()),
          nonces(std::random_device{}()) {
        // With no connection, db stays null, and that is what the other methods test before
        // touching a statement.
        if (!file.Db()) {
            return;
        }
        for (std::size_t i = 0; i < statements.size(); ++i) {
            // One failure here gives up the whole store: returning before db is set leaves it
            // null, and State() then reports Unusable although the file itself opened.
            if (statements[i].Prepare(file.Db(), kStatements[i]) != SQLITE_OK) {
                problem = fmt::format("prepare: {}", sqlite3_errmsg(file.Db()));
                Log::Error("prefs: cannot prepare \"{}\": {}", kStatements[i],
                           sqlite3_errmsg(file.Db()));
                return;
            }
        }
        // Set only now, so a non-null db means that the main statements are ready.
        db = file.Db();
        runsReady = true;
        for (std::size_t i = 0; i < runStatements.size(); ++i) {
            // A failure here is not logged and does not disable the store. An older file opened
            // read-only, for example, has no runs table, so the first prepare fails; the
            // statements are cleared, runsReady stays false, and plain and obscured values still
            // work.
            if (runStatements[i].Prepare(db, kRunStatements[i]) != SQLITE_OK) {
                runsReady = false;
                runStatements = {};
                break;
            }
        }
    }

    // Reads the row the statement stands on, so it must follow a Step() that returned SQLITE_ROW.
    // The column numbers are those of kSelectRun and kListRuns alike.
    static StoredRun ReadRun(const SqliteStatement& row) {
        StoredRun run;
        run.level = static_cast<int>(row.ColumnInt(0));
        run.kind = row.ColumnText(1);
        run.timeMs = row.ColumnInt(2);
        run.recordedAt = row.ColumnInt(3);
        run.contentVersion = row.ColumnText(4);
        run.data = row.ColumnBlob(5);
        return run;
    }

    SqliteStatement& operator[](Statement which) { return statements[which]; }

    void ReportWriteError(std::string_view key, std::string_view what) const {
        Log::Error("prefs: could not {} \"{}\": {}", what, key, sqlite3_errmsg(db));
    }

    // Runs a statement that changes the file; one statement is one durable transaction.
    void Write(SqliteStatement& statement, std::string_view key, std::string_view what) {
        // These statements return no rows, so success is SQLITE_DONE. Any other result is logged
        // and goes no further: the setters return nothing, and the caller is not told.
        if (statement.Step() != SQLITE_DONE) {
            ReportWriteError(key, what);
        }
    }

    // Binds the key as ?1 and leaves ?2 to `bind`, which picks the SQLite type of the value. That
    // keeps locking, the null check and error logging in one place for the three plain setters.
    void SetPlain(std::string_view key, const auto& bind) {
        std::lock_guard lock(mutex);
        if (!db) {
            return;
        }
        SqliteStatement& upsert = statements[kUpsertPlain];
        // Declared after the lock, so it ends before the mutex is released and no other thread can
        // reach the statement in between.
        SqliteStatement::Use use(upsert);
        upsert.BindText(1, key);
        bind(upsert);
        Write(upsert, key, "save");
    }

    // Reads the plain row of `key` through `read` when its type is `type`; else nothing.
    template <typename T>
    std::optional<T> GetPlain(std::string_view key, int type, const auto& read) {
        std::lock_guard lock(mutex);
        if (!db) {
            return std::nullopt;
        }
        SqliteStatement& select = statements[kSelectPlain];
        SqliteStatement::Use use(select);
        select.BindText(1, key);
        // The type is compared because SQLite would otherwise convert without complaint: the text
        // "12abc" read as an integer gives 12. A key saved as a string therefore reads as absent
        // through GetInt, not as a converted number.
        if (select.Step() != SQLITE_ROW || select.ColumnType(0) != type) {
            return std::nullopt;
        }
        // `read` may itself return nothing, as GetInt's does for a number too wide for an int.
        return read(select);
    }

    // Decodes the current row of a statement whose columns `first`.. are nonce, masked, tag;
    // nothing when the row was not sealed for this key with this secret.
    std::optional<std::int32_t> DecodeObscured(const SqliteStatement& statement, int first,
                                               std::string_view key) const {
        // Checks the types first, since SQLite's column reads convert a mismatched value instead
        // of failing.
        if (statement.ColumnType(first) != SQLITE_INTEGER ||
            statement.ColumnType(first + 1) != SQLITE_INTEGER ||
            statement.ColumnType(first + 2) != SQLITE_BLOB) {
            return std::nullopt;
        }
        std::int64_t masked = statement.ColumnInt(first + 1);
        std::string tag = statement.ColumnBlob(first + 2);
        ObscuredCodec::Sealed sealed;
        // Guards the two conversions below. A masked value of 4294967296 would wrap to 0 when cast
        // to 32 bits, and a tag longer than sealed.tag would be copied past its end.
        if (masked < 0 || masked > std::numeric_limits<std::uint32_t>::max() ||
            tag.size() != sealed.tag.size()) {
            return std::nullopt;
        }
        // SQLite integers are signed, so a nonce with its top bit set is stored as a negative
        // number; the cast restores the same 64 bits. A nonce of 2^64 - 1, for example, is stored
        // as -1.
        sealed.nonce = static_cast<std::uint64_t>(statement.ColumnInt(first));
        sealed.masked = static_cast<std::uint32_t>(masked);
        std::copy(tag.begin(), tag.end(), sealed.tag.begin());
        return codec.Unseal(key, sealed);
    }

    // Describes a plain row whatever it holds. A blob or NULL keeps the type "unknown" and an
    // empty value; an integer too wide for the game, such as 3000000000, is also "unknown" but
    // still shows its digits.
    PrefsEntry PlainEntry(std::string key, const SqliteStatement& statement, int column) const {
        PrefsEntry entry{kPlainStore, std::move(key), "unknown", "", false};
        switch (statement.ColumnType(column)) {
            case SQLITE_INTEGER: {
                std::int64_t value = statement.ColumnInt(column);
                entry.type = FitsInt(value) ? "int" : "unknown";
                entry.value = std::to_string(value);
                break;
            }
            case SQLITE_FLOAT:
                entry.type = "float";
                entry.value = FloatText(statement.ColumnDouble(column));
                break;
            case SQLITE_TEXT:
                entry.type = "string";
                entry.value = statement.ColumnText(column);
                break;
            default:
                break;
        }
        return entry;
    }

    // A row that fails its check is still listed, with tampered set and the value left empty, so
    // it can be told from a missing key.
    PrefsEntry ObscuredEntry(std::string key, const SqliteStatement& statement, int first) const {
        PrefsEntry entry{kObscuredStore, std::move(key), "int", "", false};
        // Uses entry.key because `key` has been moved from by now.
        if (std::optional<std::int32_t> value = DecodeObscured(statement, first, entry.key)) {
            entry.value = std::to_string(*value);
        } else {
            entry.tampered = true;
        }
        return entry;
    }

    // Lists the plain entries, then the obscured ones, each group in key order. A key present in
    // both tables appears twice. The caller holds the mutex.
    std::vector<PrefsEntry> ListAll() {
        std::vector<PrefsEntry> entries;
        if (!db) {
            return entries;
        }
        // One read transaction, so both stores are seen at the same moment.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        {
            // The braces end this Use before the next select starts, and the second pair does the
            // same before COMMIT.
            SqliteStatement& list = statements[kListPlain];
            SqliteStatement::Use use(list);
            while (list.Step() == SQLITE_ROW) {
                entries.push_back(PlainEntry(list.ColumnText(0), list, 1));
            }
        }
        {
            SqliteStatement& list = statements[kListObscured];
            SqliteStatement::Use use(list);
            while (list.Step() == SQLITE_ROW) {
                entries.push_back(ObscuredEntry(list.ColumnText(0), list, 1));
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return entries;
    }

    // Returns up to two entries, plain first, as the same key may exist in both tables. These
    // selects do not return the key, so the value starts at column 0 here and at column 1 in
    // ListAll.
    std::vector<PrefsEntry> FindKey(std::string_view key) {
        std::vector<PrefsEntry> entries;
        if (!db) {
            return entries;
        }
        // Groups the two selects, so that another connection cannot change the file between them
        // and give a mixed answer.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        {
            SqliteStatement& select = statements[kSelectPlain];
            SqliteStatement::Use use(select);
            select.BindText(1, key);
            if (select.Step() == SQLITE_ROW) {
                entries.push_back(PlainEntry(std::string(key), select, 0));
            }
        }
        {
            SqliteStatement& select = statements[kSelectObscured];
            SqliteStatement::Use use(select);
            select.BindText(1, key);
            if (select.Step() == SQLITE_ROW) {
                entries.push_back(ObscuredEntry(std::string(key), select, 0));
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return entries;
    }
};

PrefsStore::PrefsStore(const std::filesystem::path& file, std::string_view secret, Access access)
    : impl_(std::make_unique<Impl>(file, secret, access)) {}

PrefsStore::~PrefsStore() {
    // Clears the global pointer only if it still names this store, so destroying an old store
    // leaves a newer current one in place. The copy is needed because a failed exchange overwrites
    // its first argument.
    PrefsStore* self = this;
    gCurrent.compare_exchange_strong(self, nullptr);
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInFolder(const std::filesystem::path& dataDir,
                                                     const std::filesystem::path& contentDir,
                                                     Access access) {
    // First, so that a bad config stops before anything is created.
    std::string secret = PrefsSecret::Resolve(contentDir, dataDir);
    // Read-only access must leave the disk as it is, so it does not create the folder either.
    if (access == Access::ReadWrite) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            // Not fatal: opening goes on, and the file's state and problem tell how it ended.
            Log::Error("prefs: cannot create the data folder {}: {}", dataDir.string(),
                       ec.message());
        }
    }
    return std::make_unique<PrefsStore>(dataDir / kFileName, secret, access);
}

// A throwaway secret is enough, because the sealed rows vanish together with the store.
std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::make_unique<PrefsStore>(std::filesystem::path(), RandomSecret());
}

bool PrefsStore::IsPersistent() const {
    return impl_->file.IsPersistent();
}

const std::filesystem::path& PrefsStore::File() const {
    return impl_->file.Path();
}

PrefsStore::FileState PrefsStore::State() const {
    // The file can open well while a statement fails to prepare. Opened would then promise a store
    // that answers with defaults, so the null db is checked as well.
    if (impl_->file.state() == FileState::Opened && !impl_->db) {
        return FileState::Unusable;
    }
    return impl_->file.state();
}

const std::string& PrefsStore::Problem() const {
    return impl_->problem;
}

const std::filesystem::path& PrefsStore::KeptAside() const {
    return impl_->file.KeptAside();
}

// Gives the default when the key is missing, holds another type or is out of int range; the caller
// cannot tell these apart.
int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    return impl_
        ->GetPlain<int>(key, SQLITE_INTEGER,
                        [](const SqliteStatement& s) -> std::optional<int> {
                            std::int64_t value = s.ColumnInt(0);
                            if (!FitsInt(value)) {
                                return std::nullopt;
                            }
                            return static_cast<int>(value);
                        })
        .value_or(defaultValue);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return impl_
        ->GetPlain<float>(key, SQLITE_FLOAT,
                          [](const SqliteStatement& s) -> std::optional<float> {
                              // SetFloat widened a float to a double, which is exact, so narrowing
                              // gives back the same float.
                              return static_cast<float>(s.ColumnDouble(0));
                          })
        .value_or(defaultValue);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<std::string> value = impl_->GetPlain<std::string>(
        key, SQLITE_TEXT,
        [](const SqliteStatement& s) -> std::optional<std::string> { return s.ColumnText(0); });
    return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    impl_->SetPlain(key, [value](SqliteStatement& s) { s.BindInt(2, value); });
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which GetFloat would read as a missing key. Returning early keeps
    // the value saved before.
    if (std::isnan(value)) {
        Log::Warning("prefs: \"{}\" not saved: NaN cannot be stored", key);
        return;
    }
    impl_->SetPlain(key, [value](SqliteStatement& s) { s.BindDouble(2, value); });
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    impl_->SetPlain(key, [value](SqliteStatement& s) { s.BindText(2, value); });
}

// Looks in the plain table only and ignores the type, so it can be true for a key that GetInt
// answers with its default.
bool PrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db) {
        return false;
    }
    SqliteStatement& select = (*impl_)[kSelectPlain];
    SqliteStatement::Use use(select);
    select.BindText(1, key);
    return select.Step() == SQLITE_ROW;
}

// A missing key is no error, since a DELETE that matches nothing still ends in SQLITE_DONE. An
// obscured value under the same key stays.
void PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db) {
        return;
    }
    SqliteStatement& remove = (*impl_)[kDeletePlain];
    SqliteStatement::Use use(remove);
    remove.BindText(1, key);
    impl_->Write(remove, key, "delete");
}

// Empties the plain table only; obscured values and runs go with Reset(). The "*" is just the name
// shown in the log if it fails.
void PrefsStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db) {
        return;
    }
    SqliteStatement& removeAll = (*impl_)[kDeleteAllPlain];
    SqliteStatement::Use use(removeAll);
    impl_->Write(removeAll, "*", "delete");
}

// A missing row gives the default quietly; a row that fails its check gives the default with a
// warning.
int PrefsStore::GetObscuredInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db) {
        return defaultValue;
    }
    auto& statement = (*impl_)[kSelectObscured];
    SqliteStatement::Use use(statement);
    statement.BindText(1, key);
    if (statement.Step() != SQLITE_ROW) {
        return defaultValue;
    }
    if (std::optional<std::int32_t> value = impl_->DecodeObscured(statement, 0, key)) {
        return *value;
    }
    // Once per key: the game may read a key many times, the log should say it once.
    if (impl_->reportedTampered.insert(std::string(key)).second) {
        Log::Warning(
            "prefs: obscured value \"{}\" fails its check (edited outside the game, or sealed "
            "with another key); reading the default {}",
            key, defaultValue);
    }
    return defaultValue;
}

// Seals the value with a fresh nonce on each call, bound to its key, and replaces the row's three
// sealed columns in one statement, so a nonce is not left beside another seal's tag.
void PrefsStore::SetObscuredInt(std::string_view key, int value) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db) {
        return;
    }
    std::optional<ObscuredCodec::Sealed> sealed = impl_->codec.Seal(key, value, impl_->nonces());
    if (!sealed) {
        // The old row stays: it still verifies, whereas an unsealed one never would.
        Log::Error("prefs: could not seal \"{}\"; the value is not saved", key);
        return;
    }
    auto& statement = (*impl_)[kUpsertObscured];
    SqliteStatement::Use use(statement);
    statement.BindText(1, key);
    // Stored as the signed number with the same bits; DecodeObscured casts it back.
    statement.BindInt(2, static_cast<std::int64_t>(sealed->nonce));
    statement.BindInt(3, sealed->masked);
    statement.BindBlob(
        4, std::string_view(reinterpret_cast<const char*>(sealed->tag.data()), sealed->tag.size()));
    impl_->Write(statement, key, "save");
    // Forgets the earlier warning, so that a later edit of this row is logged again. It erases
    // through the iterator because find() accepts a string_view.
    if (auto found = impl_->reportedTampered.find(key); found != impl_->reportedTampered.end()) {
        impl_->reportedTampered.erase(found);
    }
}

// The setters have already committed their values, so this does not decide whether they are kept.
// It asks SQLite to move committed changes from the write-ahead log into the main file, which has
// no use for a store in memory.
void PrefsStore::Save() {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db || !impl_->file.IsPersistent()) {
        return;
    }
    // Passive: copies what it can without waiting for a reader, so the game never blocks here.
    int code =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Log::Warning("prefs: checkpoint of {} failed: {}", impl_->file.Path().string(),
                     sqlite3_errmsg(impl_->db));
    }
}

std::vector<PrefsEntry> PrefsStore::List() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->ListAll();
}

std::vector<PrefsEntry> PrefsStore::Find(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->FindKey(key);
}

// Empties the tables in one transaction, so a failure partway cannot leave some cleared and others
// not. The runs table is named only when it is known to exist, as the missing table would fail the
// whole batch.
bool PrefsStore::Reset() {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db) {
        Log::Error("prefs: could not reset {}: the store is not open", impl_->file.Path().string());
        return false;
    }
    char* error = nullptr;
    int code =
        sqlite3_exec(impl_->db,
                     impl_->runsReady ? "BEGIN IMMEDIATE; DELETE FROM plain; DELETE FROM obscured; "
                                        "DELETE FROM runs; COMMIT;"
                                      : "BEGIN IMMEDIATE; DELETE FROM plain; DELETE FROM obscured; "
                                        "COMMIT;",
                     nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        // The message pointer can be null even on failure, hence the general text for the code as
        // a second choice.
        Log::Error("prefs: could not reset {}: {}", impl_->file.Path().string(),
                   error ? error : sqlite3_errstr(code));
        sqlite3_free(error);
        // sqlite3_exec stops at the first failing statement, which can leave the transaction open
        // and every later write inside it. If BEGIN itself failed there is nothing to roll back,
        // and the result is ignored.
        sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    impl_->reportedTampered.clear();
    return true;
}

// Gives nothing both when no such run is stored and when the runs table is not ready.
std::optional<StoredRun> PrefsStore::GetRun(int level, std::string_view kind) const {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->runsReady) {
        return std::nullopt;
    }
    SqliteStatement& select = impl_->runStatements[kSelectRun];
    SqliteStatement::Use use(select);
    select.BindInt(1, level);
    select.BindText(2, kind);
    if (select.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return Impl::ReadRun(select);
}

// Keeps one run per level and kind, and replaces the old one without comparing times: saving 9000
// ms over 8000 ms stores 9000. Keeping the better run is up to the caller.
bool PrefsStore::SetRun(const StoredRun& run) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->runsReady) {
        Log::Error("prefs: could not save the run of level {}: the store is not open", run.level);
        return false;
    }
    SqliteStatement& upsert = impl_->runStatements[kUpsertRun];
    SqliteStatement::Use use(upsert);
    upsert.BindInt(1, run.level);
    upsert.BindText(2, run.kind);
    upsert.BindInt(3, run.timeMs);
    upsert.BindInt(4, run.recordedAt);
    upsert.BindText(5, run.contentVersion);
    upsert.BindBlob(6, run.data);
    if (upsert.Step() != SQLITE_DONE) {
        Log::Error("prefs: could not save the run of level {}: {}", run.level,
                   sqlite3_errmsg(impl_->db));
        return false;
    }
    return true;
}

// True means the statement ran, not that a run existed: deleting a missing one also succeeds.
bool PrefsStore::DeleteRun(int level, std::string_view kind) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->runsReady) {
        return false;
    }
    SqliteStatement& remove = impl_->runStatements[kDeleteRun];
    SqliteStatement::Use use(remove);
    remove.BindInt(1, level);
    remove.BindText(2, kind);
    if (remove.Step() != SQLITE_DONE) {
        Log::Error("prefs: could not delete the run of level {}: {}", level,
                   sqlite3_errmsg(impl_->db));
        return false;
    }
    return true;
}

// Ordered by level, then kind; empty when the runs table is not ready.
std::vector<StoredRun> PrefsStore::ListRuns() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<StoredRun> runs;
    if (!impl_->runsReady) {
        return runs;
    }
    SqliteStatement& list = impl_->runStatements[kListRuns];
    SqliteStatement::Use use(list);
    while (list.Step() == SQLITE_ROW) {
        runs.push_back(Impl::ReadRun(list));
    }
    return runs;
}

// The caller keeps ownership. Passing null sends Current() back to its in-memory store.
void PrefsStore::SetCurrent(PrefsStore* store) {
    gCurrent.store(store);
}

PrefsStore& PrefsStore::Current() {
    if (PrefsStore* store = gCurrent.load()) {
        return *store;
    }
    // Created on the first call that finds no current store, then kept until the program exits.
    // Values set in it are not carried over to a store made current later.
    static std::unique_ptr<PrefsStore> fallback = InMemory();
    return *fallback;
}

}  // namespace engine
