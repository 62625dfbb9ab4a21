#pragma once

#include <filesystem>
#include <span>
#include <string>

struct sqlite3;

namespace engine {

// The SQLite connection under a PrefsStore. It opens the file and checks that it is a store whose
// tables fit the store's statements, creates the tables in a new file, keeps a file that is not a
// store aside as "<file>.broken-<n>", and falls back to memory when the file cannot be used.
class PrefsFile {
public:
    // An empty path opens a database in memory.
    PrefsFile(const std::filesystem::path& file, std::span<const char* const> statements);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Null only if not even an in-memory database could be opened.
    sqlite3* Db() const { return db_; }
    bool IsPersistent() const { return persistent_; }
    const std::filesystem::path& Path() const { return file_; }

private:
    enum class Outcome { Ready, Broken, Unusable };
    struct Attempt {
        Outcome outcome = Outcome::Ready;
        std::string reason;
    };

    void OpenInMemory();
    Attempt TryOpen(const std::string& name, bool inMemory);
    Attempt Run(const char* sql, const char* stage, std::string* firstText = nullptr);
    Attempt CheckStatements();
    Attempt Fail(Outcome outcome, int code, const char* stage);
    bool SetAside(std::filesystem::path& aside, std::string& error) const;
    void Close();

    std::filesystem::path file_;
    std::span<const char* const> statements_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace engine
