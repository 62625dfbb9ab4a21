#pragma once

#include <filesystem>
#include <span>
#include <string>

struct sqlite3;

namespace engine {

// The SQLite connection under a PrefsStore. It opens the file and checks that it is a store whose
// tables fit the store's statements. Read-write, it creates the tables in a new file, keeps a file
// that is not a store aside as "<file>.broken-<n>", and falls back to memory when the file cannot
// be used. Read-only, it changes nothing on disk: a file it cannot read is only reported.
class PrefsFile {
public:
    enum class Access { ReadWrite, ReadOnly };

    // What became of the file.
    enum class State {
        Opened,    // the file is the store, opened as asked
        Missing,   // read-only: no file, or one without tables yet; nothing is saved
        Unusable,  // the file cannot be used as asked (Problem() says why)
    };

    // An empty path opens a database in memory.
    PrefsFile(const std::filesystem::path& file, std::span<const char* const> statements,
              Access access = Access::ReadWrite);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Read-write: null only if not even an in-memory database could be opened. Read-only: null
    // unless the state is Opened.
    sqlite3* Db() const { return db_; }
    // Whether values set go to the file (never for a read-only file).
    bool IsPersistent() const { return persistent_; }
    const std::filesystem::path& Path() const { return file_; }
    State state() const { return state_; }
    const std::string& Problem() const { return problem_; }
    // Where a file that was not a store went; empty when none was moved.
    const std::filesystem::path& KeptAside() const { return keptAside_; }

private:
    enum class Outcome { Ready, Broken, Unusable };
    struct Attempt {
        Outcome outcome = Outcome::Ready;
        std::string reason;
    };
    enum class Open { ReadWrite, InMemory, ReadOnly };

    void OpenReadWrite();
    void OpenReadOnly();
    void OpenInMemory();
    Attempt TryOpen(const std::string& name, Open open);
    Attempt Run(const char* sql, const char* stage, std::string* firstText = nullptr);
    Attempt CheckStatements();
    Attempt Fail(Outcome outcome, int code, const char* stage);
    bool SetAside(std::filesystem::path& aside, std::string& error) const;
    void Close();

    std::filesystem::path file_;
    std::span<const char* const> statements_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
    bool fresh_ = false;
    State state_ = State::Opened;
    std::string problem_;
    std::filesystem::path keptAside_;
};

}  // namespace engine
