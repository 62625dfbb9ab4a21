// Writes the rows the input describes straight into a store's file, as a hand edit or another
// program could, then reads them through the store as the game and the prefs command do.
//
// One row per line, the key ends at the first space:
//   int KEY N | float KEY X | text KEY REST | blob KEY REST | null KEY       plain rows
//   sealed KEY VALUE NONCE                                  an obscured int sealed by the game
//   obscured KEY NONCE MASKED TAGHEX                        an obscured row as written by hand

#include "engine/core/Log.h"
#include "engine/prefs/ObscuredCodec.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/fuzz/FuzzFolder.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

constexpr std::string_view kSecret = "fuzzing secret";
// The defaults differ from 0 and from an empty string, so a getter that falls back can be told
// from one that reads nothing and returns zero.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
constexpr std::string_view kStringDefault = "(default)";

// Stands for a row that is present but has no readable type: a NULL, a blob, or a NaN.
struct Null {};
using Plain = std::variant<Null, std::int64_t, double, std::string>;

// The model of what the file holds once the input is written. A key written twice keeps its last
// value here, as INSERT OR REPLACE does in the tables, so the two must be updated together.
struct Rows {
    std::map<std::string, Plain, std::less<>> plain;
    // The value each sealed key must read as; nothing for a row written by hand.
    std::map<std::string, std::optional<std::int32_t>, std::less<>> obscured;
};

// sqlite3_exec and the prepare calls end with SQLITE_OK, a finished insert with SQLITE_DONE.
// Anything else aborts, because a row missing from the file would make the later checks blame the
// store.
void Must(int code, sqlite3* db, const char* what) {
    if (code != SQLITE_OK && code != SQLITE_DONE) {
        std::fprintf(stderr, "fuzz: %s: %s\n", what, sqlite3_errmsg(db));
        std::abort();
    }
}

// A second connection to the store's file, which the store does not know about.
class RawWriter {
public:
    explicit RawWriter(const std::string& file) {
        Must(sqlite3_open(file.c_str(), &db_), db_, "open");
        // Nothing here needs to survive a power cut.
        Must(sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr), db_,
             "pragma");
        // Prepared once and reused for each row. Preparing fails if the table does not exist, so
        // the store must have opened the file before this object is built.
        Must(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO plain (key, value) VALUES (?1, ?2)",
                                -1, &plain_, nullptr),
             db_, "prepare");
        Must(sqlite3_prepare_v2(db_,
                                "INSERT OR REPLACE INTO obscured (key, nonce, masked, tag) "
                                "VALUES (?1, ?2, ?3, ?4)",
                                -1, &obscured_, nullptr),
             db_, "prepare");
    }
    // Statements go before the connection: sqlite3_close refuses to close while one of them is
    // still open.
    ~RawWriter() {
        sqlite3_finalize(plain_);
        sqlite3_finalize(obscured_);
        sqlite3_close(db_);
    }
    RawWriter(const RawWriter&) = delete;
    RawWriter& operator=(const RawWriter&) = delete;

    // Empties both tables inside the transaction that will hold the new rows, so nothing from the
    // previous input is left. Commit must follow before the store reads, since its connection does
    // not see uncommitted rows.
    void Begin() {
        Must(sqlite3_exec(db_, "BEGIN; DELETE FROM plain; DELETE FROM obscured;", nullptr, nullptr,
                          nullptr),
             db_, "clear");
    }
    void Commit() { Must(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), db_, "commit"); }

    // The caller's `bind` fills the second parameter, so one statement serves every kind of value.
    // The reset afterwards makes the statement ready for the next row.
    void Plain(std::string_view key, const auto& bind) {
        sqlite3_bind_text64(plain_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        bind(plain_);
        Must(sqlite3_step(plain_), db_, "insert plain");
        sqlite3_reset(plain_);
    }
    // Takes the columns as they are, without going through the codec, so a row with a wrong tag or
    // a masked value out of range can be written too.
    void Obscured(std::string_view key, std::int64_t nonce, std::int64_t masked,
                  std::string_view tag) {
        sqlite3_bind_text64(obscured_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        sqlite3_bind_int64(obscured_, 2, nonce);
        sqlite3_bind_int64(obscured_, 3, masked);
        sqlite3_bind_blob64(obscured_, 4, tag.data(), tag.size(), SQLITE_TRANSIENT);
        Must(sqlite3_step(obscured_), db_, "insert obscured");
        sqlite3_reset(obscured_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* plain_ = nullptr;
    sqlite3_stmt* obscured_ = nullptr;
};

// Members are destroyed in reverse order: the writer and the store close the file before the
// folder is removed. The codec has the same secret as the store, so the store can unseal what it
// seals.
struct Setup {
    fuzz::FuzzFolder folder;
    std::unique_ptr<engine::PrefsStore> store;
    std::unique_ptr<RawWriter> writer;
    engine::ObscuredCodec codec{kSecret};

    Setup() {
        engine::Log::SetQuiet(true);
        const std::string file = (folder.Path() / engine::PrefsStore::kFileName).string();
        store = std::make_unique<engine::PrefsStore>(file, kSecret);
        // A store that did not open the file could not see the writer's rows, so no check after
        // this point would mean anything.
        if (!store->IsPersistent()) {
            std::fprintf(stderr, "fuzz: the store did not open %s\n", file.c_str());
            std::abort();
        }
        // Built after the store, because its prepared statements need the tables to be in the file
        // already.
        writer = std::make_unique<RawWriter>(file);
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// The next word of `line` (up to a space), removed from it with the space.
std::string_view Word(std::string_view& line) {
    // Without a space, npos makes the whole rest the word and leaves the line empty. Two spaces in
    // a row give an empty word, so "int  5" writes 5 under the empty key.
    std::size_t space = line.find(' ');
    std::string_view word = line.substr(0, space);
    line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
    return word;
}

// The number must fill the whole text: "12" is read, while "", " 12" and "12x" give nothing, as
// does a value that does not fit T.
template <typename T>
std::optional<T> Number(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Turns two digits into one byte, so "0aff" gives two bytes. An odd length or a pair such as "1g"
// gives nothing, since parsing must stop exactly at the end of the pair. An empty text is valid
// and gives a tag of no bytes.
std::optional<std::string> Hex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (error != std::errc() || end != text.data() + i + 2) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// Takes the operation and the key off the line, then lets the branch parse the rest. A row is
// recorded in `rows` only if it was also written. An unknown operation or a value that does not
// parse does neither, which keeps the model equal to the file.
void WriteLine(std::string_view line, Setup& setup, Rows& rows) {
    RawWriter& w = *setup.writer;
    const std::string_view op = Word(line);
    const std::string key(Word(line));
    if (op == "int") {
        if (auto n = Number<std::int64_t>(line)) {
            w.Plain(key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, *n); });
            rows.plain[key] = *n;
        }
    } else if (op == "float") {
        if (auto x = Number<double>(line)) {
            w.Plain(key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, *x); });
            // SQLite keeps NaN as NULL.
            rows.plain[key] = std::isnan(*x) ? Plain(Null{}) : Plain(*x);
        }
    } else if (op == "text") {
        // The value is all that is left of the line, spaces included: "text k a b" stores "a b".
        w.Plain(key, [&](sqlite3_stmt* s) {
            sqlite3_bind_text64(s, 2, line.data(), line.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        });
        rows.plain[key] = std::string(line);
    } else if (op == "blob" || op == "null") {
        w.Plain(key, [&](sqlite3_stmt* s) {
            if (op == "blob") {
                sqlite3_bind_blob64(s, 2, line.data(), line.size(), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(s, 2);
            }
        });
        // The store cannot type either of them, so the model does not tell a blob from a NULL.
        rows.plain[key] = Null{};
    } else if (op == "sealed") {
        // Word shortens the line, so the value has to be taken before the nonce. The nonce is
        // parsed from all that is left, and any text after it drops the row.
        auto value = Number<std::int32_t>(Word(line));
        auto nonce = Number<std::uint64_t>(line);
        if (value && nonce) {
            std::optional<engine::ObscuredCodec::Sealed> sealed =
                setup.codec.Seal(key, *value, *nonce);
            fuzz::Check(sealed.has_value(), "sealing works with a good secret");
            // The round trip through the codec alone comes first, so that a fault in sealing is
            // not reported as one in the store.
            fuzz::Check(setup.codec.Unseal(key, *sealed) == value, "a sealed value unseals");
            // SQLite integers are signed. The cast keeps all 64 bits, so a nonce of
            // 18446744073709551615 goes in as -1.
            w.Obscured(key, static_cast<std::int64_t>(sealed->nonce), sealed->masked,
                       std::string_view(reinterpret_cast<const char*>(sealed->tag.data()),
                                        sealed->tag.size()));
            rows.obscured[key] = *value;
        }
    } else if (op == "obscured") {
        auto nonce = Number<std::int64_t>(Word(line));
        auto masked = Number<std::int64_t>(Word(line));
        auto tag = Hex(line);
        if (nonce && masked && tag) {
            w.Obscured(key, *nonce, *masked, *tag);
            // Whether a handwritten row unseals is not known here, so only its presence is
            // checked. This also replaces the expected value of an earlier sealed row with the
            // same key.
            rows.obscured[key] = std::nullopt;
        }
    }
}

// The type name the store must list for a row. Integers are kept in 64 bits but read as int:
// 2147483647 is "int", 2147483648 is "unknown".
std::string TypeOf(const Plain& value) {
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
        bool fits = *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max();
        return fits ? "int" : "unknown";
    }
    if (std::holds_alternative<double>(value)) {
        return "float";
    }
    return std::holds_alternative<std::string>(value) ? "string" : "unknown";
}

// Reads the key through all three getters whatever its type: only the matching one may give the
// value, the others must give their default. An "unknown" row is there for HasKey, yet reads as
// the default three times.
void CheckPlain(const engine::PrefsStore& store, const std::string& key, const Plain& value) {
    const std::string type = TypeOf(value);
    fuzz::Check(store.HasKey(key), "a written key is there");
    const int i = store.GetInt(key, kIntDefault);
    const float f = store.GetFloat(key, kFloatDefault);
    const std::string s = store.GetString(key, kStringDefault);
    fuzz::Check(
        type == "int" ? i == static_cast<int>(std::get<std::int64_t>(value)) : i == kIntDefault,
        "an int reads as itself, anything else as the int default");
    if (type == "float") {
        // The row holds a double but GetFloat returns a float, so the expected value is narrowed
        // the same way before comparing; 0.1 as a double is not equal to 0.1f.
        const float stored = static_cast<float>(std::get<double>(value));
        fuzz::Check(f == stored || (std::isnan(f) && std::isnan(stored)),
                    "a float reads as itself");
    } else {
        fuzz::Check(f == kFloatDefault, "anything but a float reads as the float default");
    }
    fuzz::Check(type == "string" ? s == std::get<std::string>(value) : s == kStringDefault,
                "a string reads as itself, anything else as the string default");
}

void CheckStore(const engine::PrefsStore& store, const Rows& rows) {
    for (const auto& [key, value] : rows.plain) {
        CheckPlain(store, key, value);
    }
    for (const auto& [key, value] : rows.obscured) {
        // Handwritten rows are read as well, though nothing is known about the result: the read
        // itself must get through them.
        const int read = store.GetObscuredInt(key, kIntDefault);
        if (value) {
            fuzz::Check(read == *value, "a sealed value reads as itself");
        }
    }
    const std::vector<engine::PrefsEntry> entries = store.List();
    // A key in both tables counts twice, once for each.
    fuzz::Check(entries.size() == rows.plain.size() + rows.obscured.size(),
                "the list shows every row once");
    for (const engine::PrefsEntry& e : entries) {
        if (e.store == "plain") {
            auto row = rows.plain.find(e.key);
            fuzz::Check(row != rows.plain.end(), "the list shows only rows that were written");
            fuzz::Check(e.type == TypeOf(row->second), "the list types a row by its value");
            fuzz::Check(!e.tampered, "a plain row is never tampered");
        } else {
            auto row = rows.obscured.find(e.key);
            fuzz::Check(e.store == "obscured" && row != rows.obscured.end(),
                        "the list shows only rows that were written");
            fuzz::Check(e.tampered == e.value.empty(), "a tampered row shows no value");
            if (row->second) {
                fuzz::Check(!e.tampered && e.value == std::to_string(*row->second),
                            "the list shows a sealed value as written");
            }
            // Only obscured entries get here, so the key has at least that one; a plain row with
            // the same key makes it two.
            fuzz::Check(store.Find(e.key).size() == 1 + rows.plain.count(e.key),
                        "finding a key gives one entry per store that has it");
        }
    }
}

}  // namespace

// Builds the setup before the first input, so a store that cannot open ends the run at once and no
// input is blamed for it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& setup = TheSetup();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    Rows rows;
    setup.writer->Begin();
    while (!input.empty()) {
        // The last line needs no newline: npos makes substr take the rest and the input is then
        // emptied. A blank line has an empty operation and writes nothing.
        std::size_t end = input.find('\n');
        WriteLine(input.substr(0, end), setup, rows);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    // The commit has to come before the checks, which read through the store's own connection.
    setup.writer->Commit();
    CheckStore(*setup.store, rows);
    return 0;
}
