#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Finds the secret that obscured ints are sealed with: a setting, never part of the code.
class PrefsSecret {
public:
    static constexpr const char* kEnvironmentVariable = "GLUBBARA_PREFS_KEY";
    // Relative to the content folder; holds {"obscuredKey": "..."}.
    static constexpr const char* kConfigFile = "config/prefs.json";

    // The environment variable if set and not empty, else the config file's "obscuredKey", else,
    // when there is no config file, (with one warning) a key derived from the data folder's path.
    // A config file without a usable key (not a file, unreadable, not JSON, no "obscuredKey"
    // string) throws ContentError naming it.
    static std::string Resolve(const std::filesystem::path& contentDir,
                               const std::filesystem::path& dataDir);

    // The key of <contentDir>/config/prefs.json; nothing when there is no such file. A file
    // without a usable key throws ContentError, as above.
    static std::optional<std::string> FromConfig(const std::filesystem::path& contentDir);

    // The last resort: stable for one data folder, so values survive restarts, but anyone who
    // knows the path can derive it. It keeps casual edits out, nothing more.
    static std::string DerivedFromFolder(const std::filesystem::path& dataDir);
};

}  // namespace engine
