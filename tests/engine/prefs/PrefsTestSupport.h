#pragma once

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares a file with the bytes it should hold, and on failure says so without dumping them.
inline ::testing::AssertionResult FileHolds(const std::filesystem::path& file,
                                            const std::string& bytes) {
    if (!std::filesystem::exists(file)) {
        return ::testing::AssertionFailure() << file << " does not exist";
    }
    std::string actual = ReadBytes(file);
    if (actual != bytes) {
        return ::testing::AssertionFailure()
               << file << " holds " << actual.size() << " other bytes instead of " << bytes.size();
    }
    return ::testing::AssertionSuccess();
}

// Edits the file behind the store's back, as a player with an SQLite tool would; the statement
// must change exactly one row.
inline void EditWithSqlite(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << sql << ": " << (error ? error : "");
    EXPECT_EQ(sqlite3_changes(db), 1) << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Flips the low bit of one byte of an obscured row's tag, keeping it a blob of the same length
// (SQL's || would turn it into text, which the store refuses for another reason).
inline void FlipTagByte(const std::filesystem::path& file, const std::string& key,
                        std::size_t index) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT tag FROM obscured WHERE key = ?1", -1, &select, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW) << key;
    ASSERT_EQ(sqlite3_column_type(select, 0), SQLITE_BLOB);
    std::string tag(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    sqlite3_finalize(select);
    ASSERT_LT(index, tag.size());
    tag[index] = static_cast<char>(tag[index] ^ 0x01);

    sqlite3_stmt* update = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "UPDATE obscured SET tag = ?2 WHERE key = ?1", -1, &update, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(update, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(update, 2, tag.data(), static_cast<int>(tag.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(update);
    sqlite3_close(db);
}

}  // namespace engine::test
