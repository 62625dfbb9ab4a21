#include "tests/fuzz/FuzzFolder.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzz {
namespace {

constexpr std::string_view kPrefix = "glubbara-fuzz-";

// Memory when there is a tmpfs: a disk file system flushes a file rewritten in place when it is
// closed, and that wait would cut the inputs per second tenfold.
std::filesystem::path ScratchRoot() {
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm) && access(shm.c_str(), W_OK) == 0) {
        return shm;
    }
    return std::filesystem::temp_directory_path();
}

// Folders left by runs that crashed, whose process is gone; fork mode crashes many times.
void RemoveStale(const std::filesystem::path& root) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        pid_t pid = 0;
        if (!name.starts_with(kPrefix) ||
            std::from_chars(name.data() + kPrefix.size(), name.data() + name.size(), pid).ec !=
                std::errc()) {
            continue;
        }
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
}

}  // namespace

FuzzFolder::FuzzFolder()
    : path_(ScratchRoot() / (std::string(kPrefix) + std::to_string(getpid()))) {
    RemoveStale(path_.parent_path());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

FuzzFolder::~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path FuzzFolder::Write(const std::filesystem::path& relative,
                                        std::string_view bytes) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        // A fuzzer that cannot write its input would only ever test an empty file.
        std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
        std::abort();
    }
    return file;
}

void FuzzFolder::LinkEntries(const std::filesystem::path& from,
                             const std::filesystem::path& relative,
                             std::initializer_list<std::string_view> except) const {
    std::filesystem::path to = path_ / relative;
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        std::string name = entry.path().filename().string();
        if (std::find(except.begin(), except.end(), name) == except.end()) {
            std::filesystem::create_symlink(entry.path(), to / name);
        }
    }
}

void Check(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: property broken: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        std::abort();
    }
}

}  // namespace fuzz
