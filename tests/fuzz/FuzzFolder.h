#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace fuzz {

// A scratch folder for one fuzzing process (in /dev/shm if it can, else the temporary folder),
// removed when the process exits normally; a crashed run leaves it, named after its process id.
class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Replaces the file at `relative` with exactly these bytes.
    std::filesystem::path Write(const std::filesystem::path& relative,
                                std::string_view bytes) const;
    // A link to every entry of `from` at `relative`, except the names in `except`.
    void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& relative,
                     std::initializer_list<std::string_view> except = {}) const;

private:
    std::filesystem::path path_;
};

// Stops the run (a finding) when a property that must hold for every input does not.
void Check(bool holds, std::string_view what);

}  // namespace fuzz
