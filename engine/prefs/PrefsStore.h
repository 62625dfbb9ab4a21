#pragma once

#include "engine/prefs/PrefsEntry.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/StoredRun.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Both preference stores of the game (plain ints, floats, strings; obscured ints) in one SQLite
// file. Every set is on disk when it returns. Safe to call from several threads.
class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // ReadWrite for whatever plays or writes; ReadOnly for commands that only show the state.
    using Access = PrefsFile::Access;
    using FileState = PrefsFile::State;

    // Opens or creates the store in `file`. A file that is not a readable store is kept aside as
    // "<file>.broken-<n>" and a fresh store started; if the file cannot be used at all, the store
    // lives in memory (IsPersistent() is false). Both cases are logged. An empty path asks for a
    // store in memory.
    // ReadOnly opens an existing store without changing anything on disk: a missing file reads
    // as empty, a damaged one is left where it is and reads as empty (State() and Problem() say
    // which), and sets fail.
    PrefsStore(const std::filesystem::path& file, std::string_view secret,
               Access access = Access::ReadWrite);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The game's store: <dataDir>/prefs.db (read-write, the folder is created), sealed with
    // PrefsSecret; a config that holds no usable secret throws ContentError.
    static std::unique_ptr<PrefsStore> OpenInFolder(const std::filesystem::path& dataDir,
                                                    const std::filesystem::path& contentDir,
                                                    Access access = Access::ReadWrite);
    // A store that keeps nothing after it is destroyed, with a random secret.
    static std::unique_ptr<PrefsStore> InMemory();

    bool IsPersistent() const;
    const std::filesystem::path& File() const;
    // Whether the file could be used as asked, and if not, why.
    FileState State() const;
    const std::string& Problem() const;
    // Where a damaged file was kept before a fresh store was started; empty if none was.
    const std::filesystem::path& KeptAside() const;

    // Plain store. A key holds one type at a time: setting another type replaces the value, and a
    // getter of another type than the stored one returns its default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    // NaN cannot be stored (SQLite turns it into NULL); it is refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Clears the plain store only.
    void DeleteAll();

    // Obscured store. A value that fails its check (edited by hand, or sealed with another
    // secret) reads as the default, with one warning per key until it is written again.
    int GetObscuredInt(std::string_view key, int defaultValue = 0) const;
    void SetObscuredInt(std::string_view key, int value);

    // Sets are already durable; this checkpoints the journal into the main file.
    void Save();

    // Every entry, plain store first, each store sorted by key.
    std::vector<PrefsEntry> List() const;
    // The entries of one key (none, or one per store that has it).
    std::vector<PrefsEntry> Find(std::string_view key) const;
    // Clears both stores and the recorded runs in one transaction; false (logged) when the file
    // could not be changed, which then holds what it held.
    bool Reset();

    // Recorded runs, one per level and kind. A store written before runs were kept has none
    // until it is opened to write. SetRun replaces the level's run of that kind and is durable
    // when it returns true; false (logged) when the store cannot take it.
    std::optional<StoredRun> GetRun(int level, std::string_view kind) const;
    bool SetRun(const StoredRun& run);
    bool DeleteRun(int level, std::string_view kind);
    // Every run, by level then kind.
    std::vector<StoredRun> ListRuns() const;

    // The store the PlayerPrefs and ObscuredPrefs facades use. Not owned; a store uninstalls
    // itself when destroyed. With none installed, Current() is a process-wide in-memory store.
    static void SetCurrent(PrefsStore* store);
    static PrefsStore& Current();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
